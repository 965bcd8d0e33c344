/*
 * Drives play from the first scene onward. OnStart picks a position from the save record and
 * starts a task that waits for the privacy agreement before loading the lobby or the level. Scene
 * loads go through LoadScene, which raises the overlay that OnSceneLoaded later hides. A win
 * stores the finished position, advances the current one and saves, but loads nothing; the next
 * scene needs a separate call.
 */
#include "shell/scenes_loader.h"

#include "platform/app/log.h"
#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::Log;

float TemporaryMoney::TempMoney = 0;
SingleInstance<ScenesLoader> ScenesLoader::instance;

namespace {

constexpr std::string_view kPrivacyAgreed = "PrivacyAgreed";

// The checked at() throws std::out_of_range for a bad mission index, so callers test stored
// indexes first.
int LevelCount(const std::vector<MissionData>& missions, int m) {
  return static_cast<int>(missions.at(static_cast<size_t>(m)).levels.size());
}

// last + 1 when that is an index below `count`, else -1. A stored position may hold any int,
// so the test comes before the addition.
int NextIndex(int last, int count) { return last >= -1 && last < count - 1 ? last + 1 : -1; }

}  // namespace

void ScenesLoader::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("LoadIntoLobby", LoadIntoLobby);
  s.Field("lobbyScene", lobbyScene).NamesScene();
  s.Field("missions", missions).Required();
  s.Field("privacyWindow", privacyWindow).Required();
  s.Field("LoadingScreen", LoadingScreen).Required();
  s.Method("Play", &ScenesLoader::Play);
  s.Method("LoadCurrentLevel", &ScenesLoader::LoadCurrentLevel);
  s.Method("GotoLobby", &ScenesLoader::GotoLobby);
  s.Method("LoadScene", &ScenesLoader::LoadScene);
  s.Method("RestartScene", &ScenesLoader::RestartScene);
  s.Method("RegisterFinishScene", &ScenesLoader::RegisterFinishScene);
  s.Method("RegisterFail", &ScenesLoader::RegisterFail);
  s.Method("ResetDataWhenWin", &ScenesLoader::ResetDataWhenWin);
  s.Method("PostAnalitic_Win", &ScenesLoader::PostAnalitic_Win);
  s.Method("PostAnalitic_Fail", &ScenesLoader::PostAnalitic_Fail);
}

ScenesLoader* ScenesLoader::Instance() { return instance.Get(); }

void ScenesLoader::OnCreate() {
  // A later scene's second loader goes; its object stays.
  if (!instance.Claim(*this, LaterCopy::RemovesComponent)) return;
  // Only the copy that won the claim is marked, so the position and the mission list persist
  // across scene changes.
  Owner().GetWorld().MarkSurviveLoads(Owner());
}

void ScenesLoader::OnStart() {
  if (auto* scenes = engine::SceneManager::Current())
    scenes->sceneLoaded.AddListener(*this, [this](const std::string& name) { OnSceneLoaded(name); });
  // The position must be set before the task runs, because Start_Game loads from currentMission
  // and currentLevel.
  ChooseStartingLevel();
  LoadingScreen->SetActive(true);
  StartTask(Start_Game());
}

// Works on the record in memory and does not save it; any reset made here reaches the store with
// the next SaveData.
void ScenesLoader::ChooseStartingLevel() {
  PlayerData& record = PlayerData::CurrentData();
  const int missionCount = static_cast<int>(missions.size());
  const int m0 = record.lastCompletedMission;
  const int l0 = record.lastCompletedLevel;

  // A won level in the middle of a mission continues in that mission, as the run that won it did.
  if (m0 >= 0 && m0 < missionCount && l0 >= 0 && l0 < LevelCount(missions, m0) - 1) {
    // With four levels, a last win at index 0 to 2 continues at 1 to 3. Index 3, the end of the
    // mission, falls through to the code below.
    currentMission = m0;
    currentLevel = l0 + 1;
    return;
  }
  // After the last mission, -1 makes NextIndex give 0, so play returns to the first mission.
  if (m0 >= 0 && m0 == missionCount - 1) record.lastCompletedMission = -1;
  // Tests the saved copy m0, since the line above may just have reset the record's mission. A
  // finished mission of three levels has 2 stored here, which becomes -1 so that the next mission
  // opens at level 0.
  if (m0 >= 0 && m0 < missionCount && record.lastCompletedLevel == LevelCount(missions, m0) - 1)
    record.lastCompletedLevel = -1;
  // A stored mission outside the list gives -1 from NextIndex, which max turns into the first
  // mission: 9 with three missions starts at 0.
  currentMission = std::max(NextIndex(record.lastCompletedMission, missionCount), 0);
  currentLevel = NextIndex(record.lastCompletedLevel, LevelCount(missions, currentMission));
  // The stored level has no successor in the chosen mission, for example 7 in a list of three.
  // Play moves to the start of the following mission, wrapping to 0 past the last.
  if (currentLevel < 0) {
    currentLevel = 0;
    currentMission += 1;
    if (currentMission >= missionCount) {
      currentMission = 0;
      // A counter at the top of the range stays there rather than wrap round to negative.
      if (record.currentRotation < std::numeric_limits<int>::max()) record.currentRotation += 1;
      record.lastCompletedLevel = -1;
      record.lastCompletedMission = -1;
    }
  }
}

engine::Task ScenesLoader::Start_Game() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // With the agreement already stored, both the window and the loop are skipped. Otherwise the
  // task checks again at the end of each frame until PrivacyPolicy::AgreeClick writes 1.
  if (store.GetInt(kPrivacyAgreed) != 1) privacyWindow->SetActive(true);
  while (store.GetInt(kPrivacyAgreed) != 1) co_await engine::EndOfFrame();
  co_await engine::Wait(0.1);
  if (LoadIntoLobby) LoadScene(lobbyScene);
  else LoadLevel(currentMission, currentLevel);
}

void ScenesLoader::LoadLevel(int m, int l) {
  currentLevel = l;
  LoadScene(missions.at(static_cast<size_t>(m)).levels.at(static_cast<size_t>(l)).LoadSceneName);
}

// Lobby, level and restart loads share this path, so a paused or slowed game and unbanked level
// money do not carry over into the next scene.
void ScenesLoader::LoadScene(const std::string& sceneName) {
  engine::Time::SetTimeScale(1);
  TemporaryMoney::TempMoney = 0;
  LoadingScreen->SetActive(true);
  if (auto* scenes = engine::SceneManager::Current()) scenes->LoadScene(sceneName);
  else Log::Error("ScenesLoader: no scene manager runs, so '{}' cannot load", sceneName);
}

// Reloads through LoadScene rather than the scene manager directly, to get the same resets and
// overlay. The position is unchanged.
void ScenesLoader::RestartScene() {
  if (auto* scenes = engine::SceneManager::Current()) LoadScene(scenes->ActiveSceneName());
}

void ScenesLoader::OnSceneLoaded(const std::string&) { LoadingScreen->SetActive(false); }

void ScenesLoader::RegisterFinishScene() {
  PlayerData& record = PlayerData::CurrentData();
  record.CurrentAtempt = 1;
  record.lastDamageAccumulated = 0;
  // The finished position must be stored before AdvancePosition changes it. Winning level 0 of
  // three records 0 and leaves currentLevel at 1, the same level ChooseStartingLevel would pick on
  // the next run.
  record.lastCompletedLevel = currentLevel;
  record.lastCompletedMission = currentMission;
  ResetDataWhenWin();
  AdvancePosition();
  PlayerData::CurrentData().SaveData();
}

void ScenesLoader::SkipLevel() { AdvancePosition(); }

// With missions of three and two levels, mission 0 level 2 leads to mission 1 level 0, and mission
// 1 level 1 leads back to mission 0 level 0.
void ScenesLoader::AdvancePosition() {
  if (currentLevel < LevelCount(missions, currentMission) - 1) {
    currentLevel += 1;
  } else {
    currentLevel = 0;
    currentMission += 1;
    if (currentMission >= static_cast<int>(missions.size())) currentMission = 0;
  }
}

// The position stays where it is, so LoadCurrentLevel plays the same level again.
void ScenesLoader::RegisterFail() { PlayerData::CurrentData().SaveData(); }

// Clears the three upgrade levels in memory only; RegisterFinishScene saves after calling it,
// while a direct caller must save for itself.
void ScenesLoader::ResetDataWhenWin() {
  PlayerData& record = PlayerData::CurrentData();
  record.SizeLevel = 0;
  record.DamageLevel = 0;
  record.TimeLevel = 0;
  Log::Info(
      "Reset data when win\nSizeLevel: {}\nPlayerData.CurrentData.DamageLevel: {}\n"
      "PlayerData.CurrentData.TimeLevel: {}\n",
      record.SizeLevel, record.DamageLevel, record.TimeLevel);
}

// Returns a reference into missions, so edits through it change the loader's own list.
LevelData& ScenesLoader::CurrentLevelData() {
  return missions.at(static_cast<size_t>(currentMission)).levels.at(static_cast<size_t>(currentLevel));
}

}  // namespace game
