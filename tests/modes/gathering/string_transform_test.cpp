/*
 * Checks that activating an id in a catalog of object sets shows the objects of the first entry
 * with that id and hides those of the other entries, a later entry with the same id included.
 */
#include "modes/gathering/string_transform.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(Catalog, OnlyTheFirstSetOfAnIdIsShown) {
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  auto item = [&world](const std::string& name) { return engine::Ref<engine::Transform>(world.CreateObject(name).GetTransform()); };
  const std::vector<String_Transform> catalog{
      {"miner", {item("Helmet")}}, {"default", {item("Cap"), item("Apron")}}, {"default", {item("Hood")}}};
  // Flattens the catalog in entry order, so the four flags stand for Helmet, Cap, Apron and Hood.
  auto on = [&catalog] {
    std::vector<bool> shown;
    for (const auto& entry : catalog)
      for (const auto& i : entry.items) shown.push_back(i->Owner().ActiveSelf());
    return shown;
  };
  String_Transform_Extension::Activate(catalog, "default");
  EXPECT_EQ(on(), (std::vector<bool>{false, true, true, false}));
  // Ids match by case, so no entry is found and what was on goes off.
  String_Transform_Extension::Activate(catalog, "Default");
  EXPECT_EQ(on(), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace game
