/*
 * Checks how a SingleInstance slot settles which of several copies of one component holds it. The
 * fixture gives each test its own engine, world and empty slot, and Make puts every Manager on a
 * new object. Claim keeps the first holder and turns later copies away, Take replaces the holder,
 * and GetOrFind searches the world while the slot is empty. Removals asked of Claim or
 * world.Destroy are checked after engine.Frame(), which carries them out.
 */
#include "util/single_instance.h"

#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class Manager final : public engine::Component {
  ENGINE_COMPONENT(Manager, Component)
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  Manager& Make(const char* name) { return world.CreateObject(name).AddComponent<Manager>(); }

  // Must stay above `world`: members are initialised in declaration order, and the reference is
  // bound to what this engine returns.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  SingleInstance<Manager> slot;
};

TEST_F(SingleInstanceTest, ALaterCopyRemovesItsComponentOrItsObjectAndTheFirstStays) {
  Manager& first = Make("First");
  EXPECT_TRUE(slot.Claim(first, LaterCopy::RemovesComponent));
  EXPECT_TRUE(slot.Claim(first, LaterCopy::RemovesComponent)) << "claiming again is harmless";
  Manager& second = Make("Second");
  EXPECT_FALSE(slot.Claim(second, LaterCopy::RemovesComponent));
  EXPECT_FALSE(second.Enabled()) << "does nothing before it goes at the end of the frame";
  Manager& third = Make("Third");
  EXPECT_FALSE(slot.Claim(third, LaterCopy::RemovesObject));
  // Carries out both removals: Second loses only its component, while Third goes as a whole
  // object.
  engine.Frame();
  EXPECT_EQ(slot.Get(), &first);
  ASSERT_NE(world.Find("Second"), nullptr);
  EXPECT_EQ(world.Find("Second")->GetComponent<Manager>(), nullptr);
  EXPECT_EQ(world.Find("Third"), nullptr);
  // Once the first is gone, the next copy takes the slot.
  world.Destroy(first.Owner());
  engine.Frame();
  EXPECT_FALSE(slot);
  Manager& fourth = Make("Fourth");
  EXPECT_TRUE(slot.Claim(fourth, LaterCopy::RemovesObject));
  EXPECT_EQ(slot.Get(), &fourth);
}

TEST_F(SingleInstanceTest, TakeGivesTheSlotToTheLastCaller) {
  Manager& first = Make("First");
  Manager& second = Make("Second");
  slot.Take(first);
  slot.Take(second);
  EXPECT_EQ(slot.Get(), &second);
  // Unlike a refused Claim, Take leaves the copy it displaces enabled.
  EXPECT_TRUE(first.Enabled());
}

TEST_F(SingleInstanceTest, GetOrFindSearchesOnlyWhenNoneAndTakesActiveCopiesOnly) {
  EXPECT_EQ(slot.GetOrFind(), nullptr);
  Manager& hidden = Make("Hidden");
  hidden.Owner().SetActive(false);
  EXPECT_EQ(slot.GetOrFind(), nullptr);
  Manager& first = Make("First");
  EXPECT_EQ(slot.GetOrFind(), &first) << "a search that found none is made again";
  hidden.Owner().SetActive(true);
  EXPECT_EQ(slot.GetOrFind(), &first) << "kept while it exists";
  world.Destroy(first.Owner());
  engine.Frame();
  EXPECT_EQ(slot.GetOrFind(), &hidden);
}

TEST_F(SingleInstanceTest, ACopyOfAnUnloadedSceneCountsAsNoneAndTheNextScenesCopyTakesOver) {
  engine::Scene& level1 = world.CreateScene("Level1");
  world.SetActiveScene(level1);
  Manager& old = Make("Old");
  ASSERT_TRUE(slot.Claim(old, LaterCopy::RemovesObject));
  engine::Scene& level2 = world.CreateScene("Level2");
  world.SetActiveScene(level2);
  world.UnloadScene(level1);
  // No frame runs between the unload and this check, so the slot has to read as empty at once.
  EXPECT_FALSE(slot);
  Manager& next = Make("Next");
  EXPECT_TRUE(slot.Claim(next, LaterCopy::RemovesObject));
  EXPECT_EQ(slot.GetOrFind(), &next);
}

}  // namespace
}  // namespace game
