#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "shell/mission_data.h"
#include "util/single_instance.h"

#include <string>
#include <vector>

namespace game {

// Owns the sequence of play: chooses the mission and level to continue from the save record,
// holds play behind the privacy agreement, loads level scenes behind the loading overlay and
// records won and lost levels. One loader lives for the whole run.
class ScenesLoader final : public engine::Component {
  ENGINE_COMPONENT(ScenesLoader, Component)

 public:
  bool LoadIntoLobby = false;
  std::string lobbyScene = "Lobby";
  std::vector<MissionData> missions;  // at least one, each with at least one level
  engine::Ref<engine::SceneObject> privacyWindow;
  engine::Ref<engine::SceneObject> LoadingScreen;

  // The surviving loader, or none before its creation.
  static ScenesLoader* Instance();
  int CurrentLevel() const { return currentLevel; }
  int CurrentMission() const { return currentMission; }

  void Play() { LoadCurrentLevel(); }
  void LoadCurrentLevel() { LoadLevel(currentMission, currentLevel); }
  void LoadLevel(int m, int l);
  void GotoLobby() { LoadScene(lobbyScene); }
  void LoadScene(const std::string& sceneName);
  void RestartScene();
  void RegisterFinishScene();
  void RegisterFail();
  // Moves the position on as a win does, recording and saving nothing: for autoplay and testers
  // to pass a level they cannot finish. Not offered to scenes.
  void SkipLevel();
  void ResetDataWhenWin();
  LevelData& CurrentLevelData();
  void PostAnalitic_Win() {}
  void PostAnalitic_Fail() {}
  void OnSceneLoaded(const std::string& sceneName);

  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  void ChooseStartingLevel();
  // The next level, wrapping to the next mission and from the last mission to the first.
  void AdvancePosition();
  engine::Task Start_Game();

  int currentLevel = 0;
  int currentMission = 0;
  static SingleInstance<ScenesLoader> instance;
};

}  // namespace game
