#include "modes/gathering/gathering_checks.h"

#include "modes/gathering/player_assist_dummy.h"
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

TEST(GatheringChecks, AWorkerWhoseAgentCannotArriveIsReported) {
  engine::Engine engine;
  engine::SceneManager& scenes = engine.AddService(std::make_unique<engine::SceneManager>(
      engine, engine::ComponentRegistry(), std::filesystem::temp_directory_path()));
  AddGatheringChecks(scenes);
  engine::World& world = engine.GetWorld();
  engine::SceneObject& root = world.CreateObject("Workers");
  auto worker = [&](const std::string& name, float stoppingDistance, bool withAgent = true) {
    engine::SceneObject& o = world.CreateObject(name, &root.GetTransform());
    o.SetActive(false);  // hidden ones count too; and no hook runs
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.stoppingDistance = stoppingDistance;
    auto& w = o.AddComponent<PlayerAssistDummy>();
    if (withAgent) w.agent.Reset(&agent);
  };
  worker("Good", 0.5f);
  worker("Zero", 0);
  worker("Negative", -1);
  worker("NoAgent", 0, false);  // left to the required-field check

  std::vector<std::string> faults;
  for (const auto& check : scenes.ContentChecks()) check(root, "templates/Worker.json", faults);
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0],
            "templates/Worker.json: object 'Workers/Zero': PlayerAssistDummy: its agent's stoppingDistance is 0, so the "
            "worker never arrives anywhere; give the agent a positive stopping distance");
  EXPECT_NE(faults[1].find("'Workers/Negative'"), std::string::npos);
}

}  // namespace
}  // namespace game
