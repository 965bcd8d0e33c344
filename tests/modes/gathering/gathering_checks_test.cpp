/*
 * Exercises the content checks that AddGatheringChecks registers with the scene manager. Each test
 * builds a small object tree in memory, passes its root and a file name to every registered check,
 * and compares the fault texts they append to one shared list. Faulty and acceptable objects are
 * mixed, so the expected count also shows what the checks must leave alone. No frames are run.
 */
#include "modes/gathering/gathering_checks.h"

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/trigger_zone.h"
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
  // With withAgent false the object still has a NavAgent, but the worker's reference to it stays
  // empty. The object is switched off before its components are added, and that order is what
  // keeps their hooks from running.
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
  // Of the four workers, 0.5 passes, 0 and -1 are reported, and the one with an empty reference is
  // passed over although its agent's distance is 0. The faults come in the order the workers were
  // created.
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0],
            "templates/Worker.json: object 'Workers/Zero': PlayerAssistDummy: its agent's stoppingDistance is 0, so the "
            "worker never arrives anywhere; give the agent a positive stopping distance");
  EXPECT_NE(faults[1].find("'Workers/Negative'"), std::string::npos);
}

TEST(GatheringChecks, ProductsThatCannotFlyAndStagesThatNameAProductTwiceAreReported) {
  engine::Engine engine;
  engine::SceneManager& scenes = engine.AddService(std::make_unique<engine::SceneManager>(
      engine, engine::ComponentRegistry(), std::filesystem::temp_directory_path()));
  AddGatheringChecks(scenes);
  engine::World& world = engine.GetWorld();
  engine::SceneObject& root = world.CreateObject("Level");
  root.SetActive(false);
  // Returns the component itself, because the stages below point at these same objects.
  auto product = [&](const std::string& name, const std::string& id, float speed) -> NaturalProduct_Base& {
    auto& p = world.CreateObject(name, &root.GetTransform()).AddComponent<NaturalProduct_Base>();
    p.id = id;
    p.speed = speed;
    return p;
  };
  NaturalProduct_Base& wood = product("Wood", "wood", 2);
  NaturalProduct_Base& stone = product("Stone", "stone", 0);
  NaturalProduct_Base& otherWood = product("OtherWood", "wood", 1);
  auto& zone = world.CreateObject("Site", &root.GetTransform()).AddComponent<TriggerZone>();
  zone.stages.resize(3);
  // Two different products in one stage are fine. Stone comes up again in the next stage without a
  // fault, as repeats matter only within a stage.
  zone.stages[1].target_products = {{&wood, 0, 2}, {&stone, 0, 1}};
  // The empty entry at index 1 is skipped but still counted, so the two templates with id 'wood'
  // are reported as entries 2 and 3, counted from 0.
  zone.stages[2].target_products = {{&stone, 0, 1}, {nullptr, 0, 1}, {&otherWood, 0, 1}, {&wood, 0, 3}};

  std::vector<std::string> faults;
  for (const auto& check : scenes.ContentChecks()) check(root, "scenes/Site.json", faults);
  // One fault is for Stone's speed of 0 and one for the repeated wood. Stone's object comes before
  // Site in the tree, and its fault comes first.
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0],
            "scenes/Site.json: object 'Level/Stone': NaturalProduct_Base: its speed is 0, so its flights would end "
            "where they start; give it a positive speed");
  // Told by id: two templates of one id are the same product.
  EXPECT_EQ(faults[1],
            "scenes/Site.json: object 'Level/Site': TriggerZone: stages[2].target_products names 'wood' twice "
            "(entries 2 and 3); deliveries only count on the first, so the stage is never built; merge them into "
            "one entry");
}

}  // namespace
}  // namespace game
