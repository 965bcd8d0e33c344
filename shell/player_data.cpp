/*
 * Keeps the current save record in a service of the running engine and moves it to and from the
 * settings store as JSON text. CurrentData loads on demand, LoadData replaces the record, and
 * SaveData writes it back. Changes to the record stay in memory until SaveData is called.
 * Unreadable stored data is copied aside before a fresh record overwrites it.
 */
#include "shell/player_data.h"

#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/store/record_json.h"
#include "platform/store/settings_store.h"

#include <fmt/ranges.h>

#include <memory>
#include <optional>

namespace game {
namespace {

using engine::Engine;
using engine::Log;
using engine::SettingsStore;

// The static slot of the current record, kept by the running engine so that each run (and
// each test's engine) starts with none.
class CurrentRecordSlot final : public engine::EngineService {
 public:
  std::unique_ptr<PlayerData> record;
};

// Creates the service on first use. The returned reference is to the owning pointer itself, so
// callers can fill, replace or reset the record through it.
std::unique_ptr<PlayerData>& Slot() {
  Engine& e = Engine::Current();
  auto* slot = e.FindService<CurrentRecordSlot>();
  if (!slot) slot = &e.AddService(std::make_unique<CurrentRecordSlot>());
  return slot->record;
}

}  // namespace

bool PlayerData::canSave = true;

void PlayerData::Describe(engine::Schema& s) {
  s.Field("SoundVol", SoundVol);
  s.Field("MusicVol", MusicVol);
  s.Field("Vibes", Vibes);
  s.Field("PrivacyAgreed", PrivacyAgreed);
  s.Field("lastCompletedMission", lastCompletedMission);
  s.Field("lastCompletedLevel", lastCompletedLevel);
  s.Field("currentRotation", currentRotation);
  s.Field("Coins", Coins);
  s.Field("SizeLevel", SizeLevel);
  s.Field("DamageLevel", DamageLevel);
  s.Field("TimeLevel", TimeLevel);
  s.Field("CurrentSkin", CurrentSkin);
  s.Field("UnlockedSkins", UnlockedSkins);
  s.Field("CurrentAtempt", CurrentAtempt);
  s.Field("lastDamageAccumulated", lastDamageAccumulated);
}

PlayerData& PlayerData::CurrentData() {
  if (!Slot()) {
    Log::Error("Accesing empty save data.");
    // Fills the slot on every path, with the stored record or a fresh one, so the dereference
    // below is valid. Without initial data a fresh record starts with 0 coins.
    LoadData(nullptr);
  }
  return *Slot();
}

// Replacing the slot destroys the previous record, so a reference taken from CurrentData() must
// not be held across this call or Reset.
void PlayerData::LoadData(const InitPlayerData* initData) {
  Log::Info("Try load save data.");
  SettingsStore& store = SettingsStore::Current();
  const std::optional<SettingsStore::ValueKind> kind = store.KindOf(key);
  if (kind && *kind != SettingsStore::ValueKind::Text) {
    // The copy is made by the KeepCopy call among the log's arguments; removing this log statement
    // would lose the old value when SaveData writes below.
    Log::Error("The stored save record is {} instead of text; it is kept under \"{}\" and a fresh record "
               "starts",
               *kind == SettingsStore::ValueKind::Int ? "an integer" : "a value of another kind",
               store.KeepCopy(key, unreadableKey));
  } else if (const std::string text = store.GetString(key); !text.empty()) {
    std::vector<std::string> faults;
    if (auto stored = engine::RecordFromJson<PlayerData>(text, &faults)) {
      // The next write stores those members at their defaults, so the text goes aside first.
      if (!faults.empty())
        Log::Error("The stored save record has values that cannot be read ({}); they take their defaults and "
                   "the stored text is kept under \"{}\"",
                   fmt::join(faults, "; "), store.KeepCopy(key, unreadableKey));
      // A record with some faulty members is still used, so one bad value does not cost the player
      // the rest.
      Slot() = std::make_unique<PlayerData>(std::move(*stored));
      canSave = true;
      return;
    }
    Log::Error("The stored save record cannot be read ({}); it is kept under \"{}\" and a fresh record starts",
               faults.empty() ? "" : faults.front(), store.KeepCopy(key, unreadableKey));
  }
  // Reached with nothing stored, empty text, or data that could not be used; the first case logs
  // no error.
  Slot() = std::make_unique<PlayerData>();
  Slot()->Init(initData);
  Slot()->SaveData();
  canSave = true;
}

void PlayerData::SaveData() const {
  SettingsStore& store = SettingsStore::Current();
  store.SetString(key, engine::RecordToJson(*this));
  store.Flush();
}

void PlayerData::Reset(const InitPlayerData* initData) {
  SettingsStore& store = SettingsStore::Current();
  // The stored text must go before LoadData runs, or LoadData would read the old record back
  // instead of starting fresh.
  store.DeleteKey(key);
  store.Flush();
  Slot().reset();
  LoadData(initData);
  CurrentData().SaveData();
}

// Sets only the sound volume and the coins, so it relies on a newly constructed record for the
// other defaults. Initial data left at its own default gives 100 coins.
void PlayerData::Init(const InitPlayerData* initData) {
  SoundVol = 1.0f;
  if (initData) Coins = initData->money;
}

}  // namespace game
