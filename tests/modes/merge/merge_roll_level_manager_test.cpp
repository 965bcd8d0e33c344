#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MergeRollLevelManager, InstanceIsCachedUntilItsObjectGoesThenSearchedAgain) {
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), nullptr);
  // A search that found nothing is repeated.
  auto& first = world.CreateObject("First").AddComponent<MergeRoll_LevelManager>();
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), &first);
  EXPECT_FALSE(first.attack);
  // A later manager is not found while the cached one exists.
  auto& second = world.CreateObject("Second").AddComponent<MergeRoll_LevelManager>();
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), &first);
  world.Destroy(first.Owner());
  engine.Frame();
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), &second);
  world.Destroy(second.Owner());
  engine.Frame();
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), nullptr);
  // Inactive managers do not count.
  auto& hidden = world.CreateObject("Hidden").AddComponent<MergeRoll_LevelManager>();
  hidden.Owner().SetActive(false);
  EXPECT_EQ(MergeRoll_LevelManager::Instance(), nullptr);
}

}  // namespace
}  // namespace game
