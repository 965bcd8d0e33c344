/*
 * Checks that the squad content checks report a timer whose length is not positive. AddSquadChecks
 * registers them with a scene manager, and the test then runs each one by hand on a small object
 * tree, gathering the messages in one list.
 */
#include "modes/squad/squad_checks.h"

#include "modes/squad/squad_point.h"
#include "modes/squad/tornado_cast.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(SquadChecks, AWaveOrCooldownOfNoLengthIsReported) {
  engine::Engine engine;
  engine::SceneManager& scenes = engine.AddService(
      std::make_unique<engine::SceneManager>(engine, engine::ComponentRegistry(), std::filesystem::temp_directory_path()));
  AddSquadChecks(scenes);
  engine::World& world = engine.GetWorld();
  engine::SceneObject& root = world.CreateObject("Level");
  engine::SceneObject& good = world.CreateObject("Good", &root.GetTransform());
  good.AddComponent<SquadPoint>().RespawnInterval = 8;
  good.AddComponent<TornadoCast>().Interval = 5;
  // Inactive on purpose: a hidden object is still checked. Its RespawnInterval keeps the default
  // of 0.
  engine::SceneObject& hidden = world.CreateObject("Zero", &root.GetTransform());
  hidden.AddComponent<SquadPoint>();
  hidden.SetActive(false);
  root.AddComponent<TornadoCast>().Interval = -1;

  std::vector<std::string> faults;
  for (const auto& check : scenes.ContentChecks()) check(root, "scenes/Level.json", faults);
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  // The squad point comes first although the cast sits on its parent, so faults are not listed in
  // tree order.
  EXPECT_EQ(faults[0],
            "scenes/Level.json: object 'Level/Zero': SquadPoint: RespawnInterval is 0; give it a positive number of seconds");
  EXPECT_EQ(faults[1], "scenes/Level.json: object 'Level': TornadoCast: Interval is -1; give it a positive number of seconds");
}

}  // namespace
}  // namespace game
