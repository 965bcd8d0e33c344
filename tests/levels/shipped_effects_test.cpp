#include "app/game_setup.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/shipped_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

// A merge battle with ranged units on both sides, for the one-shot effects they leave behind.
TEST(ShippedEffects, MuzzleFlashesGoAfterTheirBurstInsteadOfPilingUp) {
  game_app::ShippedGame shipped;
  shipped.options.seed = 5;
  ASSERT_EQ(shipped.Start(), "");
  engine::Engine& engine = shipped.engine;
  const game_app::GameServices& game = shipped.game;
  game.scenes->LoadScene("Merge_02");
  engine.RunFrames(120);
  MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->StartAttack();

  auto flashes = [] {
    const auto objects = engine::World::Current().Objects();
    return std::count_if(objects.begin(), objects.end(),
                         [](const engine::SceneObject* o) { return o->Name() == "MuzzleFlash(Clone)"; });
  };
  long most = 0, frames = 0, framesWithFlashes = 0;
  for (; frames < 20 * 60; ++frames) {
    engine.RunFrames(1);
    const long now = flashes();
    most = std::max(most, now);
    framesWithFlashes += now > 0;
  }
  EXPECT_GT(framesWithFlashes, 0) << "nobody fired";
  EXPECT_LE(most, 3);
  // Each flash lives about a third of a second: far less than the whole fight.
  EXPECT_LT(framesWithFlashes, frames / 4);
}

}  // namespace
}  // namespace game
