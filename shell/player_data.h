#pragma once

#include "platform/core/schema.h"

#include <string_view>
#include <vector>

namespace game {

// The save record: everything the game keeps between runs. One record is current at a time and
// every part of the game reaches it through CurrentData(); it is written only by SaveData.
class PlayerData {
 public:
  // The settings-store key of the stored record.
  static constexpr std::string_view key = "playerdata";
  // Where a stored record that could not be read whole is kept before anything replaces it:
  // the first copy under this key, later ones under "playerdata.unreadable.2", ".3", ..., so a
  // bad record never destroys a player's progress, nor one kept earlier.
  static constexpr std::string_view unreadableKey = "playerdata.unreadable";

  // Initial values of a fresh record.
  struct InitPlayerData {
    int money = 100;
    void Describe(engine::Schema& s) { s.Field("money", money); }
  };

  float SoundVol = 1.0f;
  float MusicVol = 1.0f;
  bool Vibes = true;
  int PrivacyAgreed = 0;
  int lastCompletedMission = -1;  // -1: none won yet
  int lastCompletedLevel = -1;    // index inside lastCompletedMission; -1: none
  int currentRotation = 0;
  int Coins = 0;  // may go negative
  int SizeLevel = 0;
  int DamageLevel = 0;
  int TimeLevel = 0;
  int CurrentSkin = 0;
  std::vector<int> UnlockedSkins;
  int CurrentAtempt = 1;
  float lastDamageAccumulated = 0.0f;

  void Describe(engine::Schema& s);

  // The current record; with none current, logs "Accesing empty save data." and loads one
  // without initial data first. Never none.
  static PlayerData& CurrentData();
  // Makes the stored record current, or a fresh one (written at once) when none can be read.
  static void LoadData(const InitPlayerData* initData);
  // Writes this record under `key` and flushes the store.
  void SaveData() const;
  // Discards the stored and the current record and starts a fresh one.
  static void Reset(const InitPlayerData* initData);
  void Init(const InitPlayerData* initData);

  static bool canSave;
};

}  // namespace game
