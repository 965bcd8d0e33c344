#include "app/game_setup.h"
#include "levels/coin_target.h"
#include "modes/gathering/player_assist_dummy.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "shell/level_manager.h"
#include "shell/player_data.h"
#include "tests/support/autoplay_scene.h"
#include "tests/support/shipped_game.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Nobody at the controls: the two workers the level sends out on its own earn, but too
// little, and the time limit fails the level.
TEST(MineScene, TheFreeWorkersAloneEarnButMissTheTargetAndTheLevelIsLost) {
  game_app::ShippedGame shipped;
  ASSERT_EQ(shipped.Start(), "");
  engine::Engine& engine = shipped.engine;
  const game_app::GameServices& game = shipped.game;
  ASSERT_TRUE(game.scenes->LoadSceneNow("Mine_01"));
  engine.RunFrames(1);
  LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  const auto* target = engine::World::Current().FindObjectOfType<CoinTarget>();
  ASSERT_NE(target, nullptr);
  int most = 0;
  int frames = 0;
  while (!level->FailScreen->ActiveInHierarchy() && frames < 60 * 200) {
    engine.RunFrames(1);
    most = std::max(most, PlayerData::CurrentData().Coins);
    ++frames;
  }
  EXPECT_TRUE(level->FailScreen->ActiveInHierarchy());
  EXPECT_FALSE(level->WinScreen->ActiveInHierarchy());
  EXPECT_FALSE(target->fired);
  EXPECT_EQ(engine::World::Current().FindObjectsOfType<PlayerAssistDummy>().size(), 2u);
  // Both workers went back and forth: the free ones pay for themselves several times over.
  EXPECT_GE(most, 40) << "the workers hardly delivered";
  EXPECT_LT(most, target->target);
}

TEST(MineSceneAutoplay, TheFirstMineIsWonByItsBot) {
  game_app::ExpectWonByItsBot("Mine_01", "gathering", 5);
}

}  // namespace
}  // namespace game
