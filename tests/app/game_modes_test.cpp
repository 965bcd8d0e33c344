#include "app/game_modes.h"

#include "modes/gathering/workers_spawner.h"
#include "modes/squad/rts_level_manager.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game_app {
namespace {

// A gathering level holds the squad battle's manager for its starting gold; its spawner tells
// it apart, and a squad battle is still a squad battle.
TEST(GameModes, AGatheringLevelIsToldFromASquadBattleThoughBothHoldTheSquadManager) {
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  world.CreateObject("Level").AddComponent<game::RTS_LevelManager>();
  const ModeOfPlay squad = RecogniseMode(world);
  EXPECT_EQ(squad.name, "squad-battle");
  EXPECT_NE(squad.bot, nullptr);
  world.CreateObject("Spawner").AddComponent<game::WorkersSpawner>();
  const ModeOfPlay gathering = RecogniseMode(world);
  EXPECT_EQ(gathering.name, "gathering");
  EXPECT_NE(gathering.bot, nullptr);
}

}  // namespace
}  // namespace game_app
