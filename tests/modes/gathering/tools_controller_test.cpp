/*
 * Checks how a hand turns a product id, or the resources in reach, into one visible tool and an
 * animation number. The free functions work on a plain tool list, and the controller adds the
 * memory of its current choice on top of them. Visibility is read from the objects' own active
 * flags, so activating one tool must also put the others away. Two entries share the id "stone" to
 * tell first-match lookups from last-match ones.
 */
#include "modes/gathering/tools_controller.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

namespace pte = ProductID_Tool_Extension;
using Resources = std::vector<engine::Ref<NaturalResource_Base>>;

// A hand with an axe for wood, a pickaxe for stone, a second stone tool and a default tool.
class Tools : public ::testing::Test {
 protected:
  // The stone entries carry different animation numbers, 1 and 5, so a returned number shows which
  // of them was used.
  Tools() {
    hand.default_tool.Reset(&Object("Hands"));
    hand.tools = {Tool("wood", "Axe", 0, 3), Tool("stone", "Pickaxe", 1, 4), Tool("stone", "Hammer", 5, 6)};
  }

  // Objects start inactive, so a flag that reads true was switched on after setup.
  engine::Transform& Object(const std::string& name) {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetActive(false);
    return o.GetTransform();
  }
  ProductID_Tool Tool(const std::string& id, const std::string& name, int animation, int additional) {
    ProductID_Tool t;
    t.product_id = id;
    t.tool.Reset(&Object(name));
    t.animation_number = animation;
    t.additional_animation_number = additional;
    return t;
  }
  // The id sits on the product, and the resource only refers to it through its prefab reference.
  NaturalResource_Base& Resource(const std::string& productId) {
    auto& product = world.CreateObject(productId).AddComponent<NaturalProduct_Base>();
    product.id = productId;
    auto& r = world.CreateObject(productId + "Source").AddComponent<NaturalResource_Base>();
    r.product_prefab.Reset(&product);
    return r;
  }
  // Which of the hand's objects are on, in list order, the default last.
  std::vector<bool> On() const {
    std::vector<bool> on;
    for (const ProductID_Tool& t : hand.tools) on.push_back(t.tool->Owner().ActiveSelf());
    on.push_back(hand.default_tool->Owner().ActiveSelf());
    return on;
  }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  // Must stay declared after the engine and world, because members are initialized in declaration
  // order and this one creates an object in the world.
  ToolsController& hand = world.CreateObject("Worker").AddComponent<ToolsController>();
};

TEST_F(Tools, TheMostCommonProductWinsAndATieGoesToTheIdMetFirst) {
  NaturalResource_Base& wood = Resource("wood");
  NaturalResource_Base& stone = Resource("stone");
  // Two of each make a tie, which wood wins by coming first in the list.
  EXPECT_EQ(pte::DominantID(Resources{&wood, &stone, &stone, &wood}), "wood");
  EXPECT_EQ(pte::DominantID(Resources{&stone, &wood, &stone}), "stone");
  EXPECT_EQ(pte::DominantID(Resources{}), "");
  stone.Owner().SetActive(false);  // hidden resources still count
  EXPECT_EQ(pte::DominantID(Resources{&wood, &stone, &stone}), "stone");
}

TEST_F(Tools, AnIdListedTwiceActivatesItsFirstOrItsLastEntryAlone) {
  const ProductID_Tool first = pte::Activate(hand.tools, "stone", hand.default_tool.Get());
  EXPECT_EQ(first.tool, hand.tools[1].tool);
  EXPECT_EQ(On(), (std::vector<bool>{false, true, false, false}));
  // The Hammer comes on and the Pickaxe, left on by the call above, goes off.
  const ProductID_Tool last = pte::Activate_LastOccurrence(hand.tools, "stone", hand.default_tool.Get());
  EXPECT_EQ(last.tool, hand.tools[2].tool);
  EXPECT_EQ(On(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(pte::AnimationNumber(hand.tools, "stone"), 1);
  EXPECT_EQ(pte::AnimationNumber_LastOccurrence(hand.tools, "stone"), 5);
  EXPECT_EQ(pte::AdditionalAnimationNumber(hand.tools, "stone"), 4);
  // An unlisted id reads as 0, which is also the Axe's number, so 0 alone does not tell wood from
  // an unknown id.
  EXPECT_EQ(pte::AnimationNumber(hand.tools, "gold"), 0);
  EXPECT_EQ(pte::AnimationNumber_LastOccurrence(hand.tools, "gold"), 0);
  EXPECT_EQ(pte::AdditionalAnimationNumber(hand.tools, "gold"), 0);
}

TEST_F(Tools, AnUnlistedIdHoldsTheDefaultToolAndReadsAsWood) {
  // Puts the Axe in the hand first, so the next check shows that an unlisted id also takes the old
  // tool away.
  hand.ActivateTool("wood");
  EXPECT_EQ(hand.ActivateTool("gold"), 0);
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(hand.CurrentTargetProductID(), "wood");
  EXPECT_EQ(hand.ToolTransform(), hand.default_tool.Get());
  EXPECT_EQ(hand.current_tool->additional_animation_number, 0);
  // Without a default tool the hand is empty, and still reads as wood.
  hand.default_tool.Reset();
  hand.ActivateTool("gold");
  EXPECT_EQ(hand.ToolTransform(), nullptr);
  EXPECT_EQ(hand.CurrentTargetProductID(), "wood");
}

TEST_F(Tools, TheHandChoosesByTheResourcesInReachAndPutsToolsAwayKeepingTheChoice) {
  // Before a choice is made the id is empty, while the tool transform already falls back to the
  // default tool, though its object is still inactive.
  EXPECT_EQ(hand.CurrentTargetProductID(), "");
  EXPECT_EQ(hand.ToolTransform(), hand.default_tool.Get());
  NaturalResource_Base& stone = Resource("stone");
  const Resources inReach{&Resource("wood"), &stone, &stone};
  // Stone wins two to one, and the result is the animation number of its first entry, the Pickaxe.
  EXPECT_EQ(hand.ActivateTool(inReach), 1);
  EXPECT_EQ(inReach.size(), 3u);
  EXPECT_EQ(hand.ToolTransform(), hand.tools[1].tool.Get());
  EXPECT_EQ(hand.ActivateTool_LastOccurrence("stone"), 5);
  // Switched on by hand to show that DeactivateAll puts away the listed tools and leaves the
  // default one on.
  hand.default_tool->Owner().SetActive(true);
  hand.DeactivateAll();
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(hand.CurrentTargetProductID(), "stone");
  EXPECT_EQ(hand.AnimationNumber_FirstOccurrence("stone"), 1);
  EXPECT_EQ(hand.AdditionalAnimationNumber("wood"), 3);
}

}  // namespace
}  // namespace game
