/*
 * Runs the scene loader against small temporary scenes and checks which level it picks at
 * start-up, what a win records, and when a scene load takes place. A test usually fills the save
 * record, builds a loader, then runs one frame, in which the loader makes its choice from that
 * record. Tests that follow a load also use the scene manager and run more frames, because a
 * requested scene becomes active in a later frame. The record, the time scale and the temporary
 * money are reached through static members, so tests set them directly and read them back after
 * the loader has acted.
 */
#include "shell/scenes_loader.h"

#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_registration.h"
#include "shell/player_data.h"
#include "shell/privacy_policy.h"
#include "shell/shell_registration.h"
#include "tests/platform/scene/scene_fixture.h"
#include "tests/shell/shell_fixture.h"

#include <limits>

namespace game {
namespace {

using engine::SceneObject;

// Three missions of five levels each, every level a small scene of its own.
class ScenesLoaderTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    for (int m = 0; m < 3; ++m)
      for (int l = 0; l < 5; ++l) assets_.Scene(LevelName(m, l), R"({"objects": [{"name": "Level"}]})");
    assets_.Scene("Lobby", R"({"objects": []})");
    // A scene outside the missions, opened by a button that names it.
    assets_.Scene("Menu", R"({"objects": [{"name": "Open", "components": [{"type": "LoaderControls"},
        {"type": "Button", "onClick": [{"target": "@Open#LoaderControls", "method": "LoadScene", "arg": "Extra"}]}]}]})");
    assets_.Scene("Extra", R"({"objects": []})");
    // The Menu scene names its components by type, LoaderControls and Button, so both
    // registrations must run before that scene is loaded.
    engine::ComponentRegistry registry;
    RegisterShellComponents(registry);
    engine::RegisterUiComponents(registry);
    scenes_ = &Engine().AddService(std::make_unique<engine::SceneManager>(Engine(), registry, assets_.Root()));
  }

  static std::string LevelName(int m, int l) { return "M" + std::to_string(m) + "L" + std::to_string(l); }

  // The loader as the first scene holds it, with its overlay and privacy window.
  ScenesLoader& MakeLoader() {
    SceneObject& o = World().CreateObject("Loader");
    SceneObject& loading = World().CreateObject("LoadingScreen", &o.GetTransform());
    SceneObject& privacy = World().CreateObject("PrivacyWindow", &o.GetTransform());
    loading.SetActive(false);
    privacy.SetActive(false);
    privacy.AddComponent<PrivacyPolicy>();
    ScenesLoader& loader = o.AddComponent<ScenesLoader>();
    for (int m = 0; m < 3; ++m) {
      MissionData mission;
      for (int l = 0; l < 5; ++l) mission.levels.push_back({"Level " + std::to_string(l), LevelName(m, l)});
      loader.missions.push_back(mission);
    }
    loader.LoadingScreen = loading;
    loader.privacyWindow = privacy;
    return loader;
  }

  // Takes zero-based indexes, with -1 for nothing completed. The load comes first because the two
  // values are written over the record it leaves current. They are changed in memory and not
  // stored here.
  void Save(int mission, int level) {
    PlayerData::LoadData(nullptr);
    PlayerData::CurrentData().lastCompletedMission = mission;
    PlayerData::CurrentData().lastCompletedLevel = level;
  }
  // Must run before the loader's frames when a test wants play to begin without the privacy
  // window.
  void Agree() { Store().SetInt("PrivacyAgreed", 1); }

  engine::testing::TempAssets assets_;
  // Not owned: the engine made in SetUp holds the manager. Another StartEngine call destroys that
  // engine, so the two table tests, which restart it for each case, must not use this pointer.
  engine::SceneManager* scenes_ = nullptr;
};

struct StartCase {
  int savedMission, savedLevel;
  int mission, level;
  int rotation;
  int lastMission, lastLevel;  // the record afterwards, in memory
};

TEST_F(ScenesLoaderTest, StartUpChoiceFromTheSaveRecord) {
  const StartCase cases[] = {
      {-1, -1, 0, 0, 0, -1, -1},  // a new record
      {0, 4, 1, 0, 0, 0, -1},     // the last level of the first mission
      {2, 4, 0, 0, 0, -1, -1},    // the last level of the last mission
      {0, 2, 0, 3, 0, 0, 2},      // the middle of a mission continues in it
      {2, 1, 2, 2, 0, 2, 1},      // also in the last mission
      {1, 9, 0, 0, 1, -1, -1},    // out of range: a new rotation
      {0, -1, 1, 0, 0, 0, -1},    // a level cleared by an earlier start moves on
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "save (" << c.savedMission << ", " << c.savedLevel << ")");
    // A fresh engine removes the previous case's loader. Otherwise the new loader would find one
    // already in place and remove itself, as the last test shows.
    StartEngine();
    Save(c.savedMission, c.savedLevel);
    ScenesLoader& loader = MakeLoader();
    Engine().Frame();
    EXPECT_EQ(loader.CurrentMission(), c.mission);
    // For a save of (0, 2) the next level is 2 + 1 = 3, still inside the five levels, so mission 0
    // continues. For (0, 4) the next would be 5, so play moves to mission 1, level 0, and the
    // recorded level drops to -1.
    EXPECT_EQ(loader.CurrentLevel(), c.level);
    const PlayerData& record = PlayerData::CurrentData();
    EXPECT_EQ(record.currentRotation, c.rotation);
    EXPECT_EQ(record.lastCompletedMission, c.lastMission);
    EXPECT_EQ(record.lastCompletedLevel, c.lastLevel);
  }
}

TEST_F(ScenesLoaderTest, ExtremeStoredNumbersNeverOverflowTheStartUpChoice) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct ExtremeCase {
    int savedMission, savedLevel, savedRotation;
    int mission, level;
    int rotation, lastMission, lastLevel;
  };
  // Adding one to the largest int, or taking one from the smallest, is undefined behaviour in C++,
  // so these rows put the limits in each saved field. The expected rotation shows the counter's
  // rule: kMin goes up to kMin + 1, while kMax stays where it is.
  const ExtremeCase cases[] = {
      {kMax, kMax, 0, 1, 0, 0, kMax, kMax},  // both past the end: mission 0, whose level wraps on
      {kMin, kMin, 0, 1, 0, 0, kMin, kMin},
      {kMax, -1, 0, 0, 0, 0, kMax, -1},
      {-2, 2, 0, 0, 3, 0, -2, 2},
      {2, kMax, 0, 1, 0, 0, -1, kMax},          // the last mission is cleared first
      {1, kMax, 0, 0, 0, 1, -1, -1},            // past the last mission: a new rotation
      {1, kMin, kMin, 0, 0, kMin + 1, -1, -1},
      {1, 9, kMax, 0, 0, kMax, -1, -1},         // the counter stays at the top
      {0, kMax - 1, kMax, 2, 0, kMax, 0, kMax - 1},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "save (" << c.savedMission << ", " << c.savedLevel << ", rotation "
                                      << c.savedRotation << ")");
    StartEngine();
    Save(c.savedMission, c.savedLevel);
    PlayerData::CurrentData().currentRotation = c.savedRotation;
    ScenesLoader& loader = MakeLoader();
    Engine().Frame();
    EXPECT_EQ(loader.CurrentMission(), c.mission);
    EXPECT_EQ(loader.CurrentLevel(), c.level);
    const PlayerData& record = PlayerData::CurrentData();
    EXPECT_EQ(record.currentRotation, c.rotation);
    EXPECT_EQ(record.lastCompletedMission, c.lastMission);
    EXPECT_EQ(record.lastCompletedLevel, c.lastLevel);
    // A win from there records the level played and moves on within the lists.
    loader.RegisterFinishScene();
    EXPECT_EQ(record.lastCompletedMission, c.mission);
    EXPECT_EQ(record.lastCompletedLevel, c.level);
    EXPECT_EQ(loader.CurrentMission(), c.mission);
    EXPECT_EQ(loader.CurrentLevel(), c.level + 1);
  }
}

TEST_F(ScenesLoaderTest, WinningTheLastLevelOfTheLastMissionWrapsWithoutARotation) {
  // Level 3 was the last one completed, so the loader starts on level 4, the final one of mission
  // 2.
  Save(2, 3);
  ScenesLoader& loader = MakeLoader();
  Engine().Frame();
  ASSERT_EQ(loader.CurrentMission(), 2);
  ASSERT_EQ(loader.CurrentLevel(), 4);
  // A value other than zero, so the reset made by the win can be seen.
  PlayerData::CurrentData().SizeLevel = 3;
  // Capturing starts after the start-up frame, so the count of one covers the win alone.
  engine::LogCapture log;
  loader.RegisterFinishScene();
  EXPECT_EQ(loader.CurrentMission(), 0);
  EXPECT_EQ(loader.CurrentLevel(), 0);
  EXPECT_EQ(PlayerData::CurrentData().currentRotation, 0);
  EXPECT_EQ(PlayerData::CurrentData().SizeLevel, 0);
  // Read from disk through a second connection, which proves the win was stored and not just held
  // in memory. The record keeps (2, 4) although the loader already stands at (0, 0); a start from
  // that record also chooses (0, 0).
  const std::string stored = StoredText("playerdata");
  EXPECT_NE(stored.find("\"lastCompletedMission\":2,\"lastCompletedLevel\":4"), std::string::npos) << stored;
  EXPECT_EQ(log.Count(engine::LogLevel::Info,
                      "Reset data when win\nSizeLevel: 0\nPlayerData.CurrentData.DamageLevel: 0\n"
                      "PlayerData.CurrentData.TimeLevel: 0\n"),
            1);
}

TEST_F(ScenesLoaderTest, PlayWaitsForThePrivacyAgreement) {
  ScenesLoader& loader = MakeLoader();
  Engine().RunFrames(60);
  EXPECT_TRUE(loader.privacyWindow->ActiveSelf());
  EXPECT_TRUE(loader.LoadingScreen->ActiveSelf());
  EXPECT_EQ(scenes_->ActiveSceneName(), "Untitled");

  loader.privacyWindow->GetComponent<PrivacyPolicy>()->AgreeClick();
  EXPECT_FALSE(loader.privacyWindow->ActiveSelf());
  // At 60 frames a second, 0.1 s is six frames, and one more for noticing makes seven. The level
  // is therefore still not active here.
  Engine().RunFrames(7);  // one frame end to notice, 0.1 s to wait
  EXPECT_EQ(scenes_->ActiveSceneName(), "Untitled");
  Engine().RunFrames(2);  // the load completes at the start of the next frame
  EXPECT_EQ(scenes_->ActiveSceneName(), "M0L0");
  EXPECT_FALSE(loader.LoadingScreen->ActiveSelf());
}

TEST_F(ScenesLoaderTest, AnAgreedPlayerGoesStraightOnAndLoadsRestoreTheTimeScale) {
  Agree();
  ScenesLoader& loader = MakeLoader();
  // Ten frames cover the nine that the privacy test needs from agreement to the loaded level.
  Engine().RunFrames(10);
  EXPECT_FALSE(loader.privacyWindow->ActiveSelf());
  EXPECT_EQ(scenes_->ActiveSceneName(), "M0L0");

  TemporaryMoney::TempMoney = 12;
  // A paused game has time scale 0. The checks after GotoLobby run before another frame, so the
  // loader must restore the scale and clear the money in the call itself, not when the scene
  // arrives.
  engine::Time::SetTimeScale(0);
  loader.GotoLobby();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(TemporaryMoney::TempMoney, 0.0f);
  Engine().Frame();
  EXPECT_EQ(scenes_->ActiveSceneName(), "Lobby");
  loader.RestartScene();
  Engine().Frame();
  EXPECT_EQ(scenes_->LoadedScenes().back(), "Lobby");
  // Restarting reloads the active scene and not the mission's level, so the list holds M0L0, Lobby
  // and Lobby again.
  EXPECT_EQ(scenes_->LoadedScenes().size(), 3u);
}

TEST_F(ScenesLoaderTest, ASceneButtonLoadsTheSceneItNamesThroughTheLoader) {
  Agree();
  ScenesLoader& loader = MakeLoader();
  Engine().RunFrames(10);
  loader.LoadScene("Menu");
  Engine().Frame();
  ASSERT_EQ(scenes_->ActiveSceneName(), "Menu");
  engine::SceneObject* open = World().Find("Open");
  ASSERT_NE(open, nullptr);
  // Invoking the event directly skips pointer input but still goes through the target, method and
  // argument written in the Menu scene.
  open->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(loader.LoadingScreen->ActiveSelf()) << "a load through the loader shows its overlay";
  Engine().Frame();
  EXPECT_EQ(scenes_->ActiveSceneName(), "Extra");
}

TEST_F(ScenesLoaderTest, ALaterLoaderRemovesItselfAndTheFirstSurvives) {
  Agree();
  ScenesLoader& first = MakeLoader();
  Engine().Frame();
  // A Ref turns empty when its component is destroyed, so it can be tested after the frame, where
  // a plain reference would dangle.
  engine::Ref<ScenesLoader> second = MakeLoader();
  Engine().Frame();
  EXPECT_EQ(ScenesLoader::Instance(), &first);
  EXPECT_FALSE(second);
  EXPECT_EQ(&first.Owner().GetScene(), &World().Survivors());
}

}  // namespace
}  // namespace game
