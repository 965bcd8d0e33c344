#include "app/game_setup.h"
#include "levels/lane_stalemate.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/place_grid.h"
#include "platform/app/application.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "shell/level_manager.h"
#include "tests/support/temp_folder.h"
#include "units/unit.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The shipped merge levels, loaded straight and played by calling the attack, to see how their
// rounds end once the fight is decided.
class MergeRoundEnd : public ::testing::Test {
 protected:
  void Load(const std::string& scene, long seed) {
    options.headless = true;
    options.dataDir = folder.Path().string();
    options.seed = seed;
    std::vector<std::string> errors;
    const game_app::GameServices game = game_app::SetUpGame(engine, game_app::AssetsFolder(std::nullopt), errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(game_app::SetUpPlay(engine, options, errors)) << (errors.empty() ? "" : errors[0]);
    game.scenes->LoadScene(scene);
    engine.RunFrames(90);  // the grid is full
    manager = MergeRoll_LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    level = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }
  // Runs until the round is back in its merge phase or `seconds` have passed; true when it is.
  bool RunUntilReset(double seconds) {
    for (int f = 0; f < seconds * 60; ++f) {
      engine.RunFrames(1);
      if (!manager->attack) return true;
    }
    return false;
  }
  bool Shows(const engine::Ref<engine::SceneObject>& screen) const { return screen && screen->ActiveInHierarchy(); }

  engine::TempFolder folder;
  game_app::CommandLine options;
  engine::Engine engine;
  MergeRoll_LevelManager* manager = nullptr;
  LevelManager* level = nullptr;
};

TEST_F(MergeRoundEnd, AWonFightStopsTheWinnersAndNothingResetsBehindTheWinScreen) {
  Load("Merge_01", 3);
  manager->StartAttack();
  engine.RunFrames(2);
  for (const auto& e : manager->Enemies) e->DealDamage(1e6f);
  // Long enough for any survivor to walk the whole lane, and for the win screen to show.
  EXPECT_FALSE(RunUntilReset(12)) << "the round reset after the win";
  EXPECT_TRUE(Shows(level->WinScreen));
  for (const auto& e : manager->Enemies) EXPECT_LE(e->Health, 0) << "an enemy came back";
  for (const auto& u : manager->PlayerUnits) {
    ASSERT_TRUE(u);
    EXPECT_GT(u->Health, 0);
    EXPECT_EQ(u->MoveType, 0);
    EXPECT_TRUE(u->Anmtr->GetBool("win"));
  }
}

TEST_F(MergeRoundEnd, WhenNoLaneHoldsBothSidesTheRoundEndsAsALostBattle) {
  Load("Merge_01", 3);
  manager->StartAttack();
  engine.RunFrames(2);
  // Leave one enemy, and no player unit in its lane.
  const engine::Ref<Unit> survivor = manager->Enemies[0];
  for (std::size_t i = 1; i < manager->Enemies.size(); ++i) manager->Enemies[i]->DealDamage(1e6f);
  for (const auto& u : manager->PlayerUnits)
    if (u->CurrentLane == survivor->CurrentLane) u->DealDamage(1e6f);
  engine.RunFrames(2);
  ASSERT_TRUE(LaneStalemate::Stalled(*manager));
  EXPECT_TRUE(survivor->Anmtr->GetBool("win")) << "the enemies did not cheer";
  ASSERT_TRUE(RunUntilReset(2));
  EXPECT_FALSE(Shows(level->FailScreen));
  EXPECT_EQ(manager->PlayerGrid->round, 1);
  for (const auto& e : manager->Enemies) EXPECT_EQ(e->Health, e->MaxHealth);
  for (const auto& u : manager->PlayerUnits) EXPECT_EQ(u->Health, u->MaxHealth);
}

}  // namespace
}  // namespace game
