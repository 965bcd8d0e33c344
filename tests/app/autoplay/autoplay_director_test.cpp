/*
 * Tests the autoplay director on the real game, started from its first scene with a mission list
 * supplied by each test. Play builds the game, hooks scene loading to swap in the test's levels,
 * then steps the hand, the engine and the director in turn until the director finishes. The tests
 * check the results it returns and the problem text it leaves in the fixture, for a skipped, a
 * lost and a timed-out level and for a scene that does not exist.
 */
#include "app/autoplay/autoplay_director.h"
#include "app/game_setup.h"
#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "shell/level_manager.h"
#include "shell/scenes_loader.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game_app {
namespace {

// The shipped game from its boot scene with the bots, but with a mission list of the test's own.
class AutoplayDirectorTest : public ::testing::Test {
 protected:
  // The target frame rate is application-wide, so it is put back for the tests that follow.
  void TearDown() override { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }

  // Plays until the director is done; `onLevel` may change a level's scene before its first frame.
  std::vector<LevelResult> Play(std::vector<std::string> scenes, AutoplayLimits limits,
                                std::function<void(const std::string&)> onLevel = {}) {
    CommandLine options;
    // A temporary data folder and a fixed seed keep old saves and chance from changing the
    // outcome.
    options.dataDir = folder.Path().string();
    options.seed = 2;
    std::vector<std::string> errors;
    const GameServices game = SetUpGame(engine, AssetsFolder(std::nullopt), errors);
    EXPECT_TRUE(SetUpPlay(engine, options, errors));
    Hand hand(*engine.FindService<engine::InputService>());
    std::FILE* out = std::tmpfile();
    AutoplayDirector director(engine, hand, out, limits);
    // Added before the first LoadScene call, so that the load of Boot is caught too.
    game.scenes->sceneLoaded.AddListener([&](const std::string& name) {
      if (name == "Boot") {
        game::MissionData mission;
        for (const std::string& s : scenes) mission.levels.push_back({s, s});
        game::ScenesLoader::Instance()->missions = {mission};
      } else if (onLevel) {
        onLevel(name);
      }
      // The director hears of the scene last, once the mission list or the level has been altered.
      director.OnSceneLoaded(name);
    });
    game.scenes->LoadScene(game.project->firstScene);
    // At most 7200 frames, two minutes at 60 a second, so a director that never finishes fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 60 * 120 && !director.Finished(); ++frame) {
      hand.Step();
      engine.Frame();
      director.AfterFrame();
    }
    std::fclose(out);
    EXPECT_TRUE(director.Finished());
    // Copied to the fixture because the director is gone when Play returns.
    problem = director.Problem();
    return director.Results();
  }

  engine::TempFolder folder;
  engine::Engine engine;
  std::string problem;
};

// A level without a bot counts as skipped, not lost, and still takes up a number: the second entry
// reports level 2.
TEST_F(AutoplayDirectorTest, PassesALevelWithoutABotAndPlaysTheNext) {
  const auto results = Play({"Sandbox", "Merge_01"}, {});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].mode, "none");
  EXPECT_EQ(results[0].outcome, LevelOutcome::Skipped);
  EXPECT_EQ(results[1].level, 2);
  EXPECT_EQ(results[1].outcome, LevelOutcome::Won);
  EXPECT_EQ(problem, "");
}

TEST_F(AutoplayDirectorTest, ALevelThatShowsItsFailScreenIsLostAndTheRotationGoesOn) {
  const auto results = Play({"Merge_01", "Merge_02"}, {}, [](const std::string& scene) {
    // Asks for the fail screen as Merge_01 loads, so the loss does not depend on how the bot
    // plays.
    if (scene == "Merge_01") engine::FindObjectOfType<game::LevelManager>()->DelayedFailScreen();
  });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, LevelOutcome::Lost);
  EXPECT_EQ(results[1].name, "Merge_02");
  EXPECT_EQ(results[1].outcome, LevelOutcome::Won);
}

TEST_F(AutoplayDirectorTest, ALevelPastItsTimeLimitTimesOut) {
  AutoplayLimits limits;
  limits.level = 3;  // the first attack cannot even start by then
  const auto results = Play({"Merge_01"}, limits);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, LevelOutcome::TimedOut);
  // The tolerance leaves room for the limit being noticed at the end of a frame: 0.05 s is three
  // frames at 60 a second.
  EXPECT_NEAR(results[0].simulatedSeconds, 3, 0.05);
}

TEST_F(AutoplayDirectorTest, AMissingSceneStopsTheRunWithAReason) {
  AutoplayLimits limits;
  limits.start = 5;
  // The echo is off only around the run, where a failed load is expected, and must come back on
  // for later tests.
  engine::Log::SetEcho(false);
  const auto results = Play({"NoSuchScene"}, limits);
  engine::Log::SetEcho(true);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(problem, "no level began within 5 s of the start");
}

}  // namespace
}  // namespace game_app
