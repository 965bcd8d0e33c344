#include "levels/after_seconds.h"
#include "levels/when_all_dead.h"
#include "tests/units/unit_world.h"

namespace game::testing {
namespace {

using OutcomeRules = UnitWorld;

TEST_F(OutcomeRules, AllDeadFiresOnceWhenTheLastUnitUnderTheRootDies) {
  engine::SceneObject& root = world.CreateObject("Enemies");
  Unit& first = MakeUnit("First", 1, {0, 0, 0});
  Unit& second = MakeUnit("Second", 1, {5, 0, 0});
  first.GetTransform().SetParent(&root.GetTransform());
  second.GetTransform().SetParent(&root.GetTransform());
  auto& rule = world.CreateObject("Win").AddComponent<WhenAllDead>();
  rule.root.Reset(&root);
  int fired = 0;
  rule.onAllDead.AddListener([&] { ++fired; });
  Frames(2);
  first.DealDamage(100);
  Frames(2);
  EXPECT_EQ(fired, 0);
  second.DealDamage(100);
  Seconds(3);  // the dead sink and deactivate; still only once
  EXPECT_EQ(fired, 1);
}

TEST_F(OutcomeRules, AnEmptyRootNeverCountsAsAllDead) {
  auto& rule = world.CreateObject("Win").AddComponent<WhenAllDead>();
  rule.root.Reset(&world.CreateObject("Nobody"));
  int fired = 0;
  rule.onAllDead.AddListener([&] { ++fired; });
  Frames(3);
  EXPECT_EQ(fired, 0);
}

TEST_F(OutcomeRules, AfterSecondsFiresOnceAtItsTime) {
  auto& rule = world.CreateObject("Limit").AddComponent<AfterSeconds>();
  rule.seconds = 0.5f;
  int fired = 0;
  rule.onElapsed.AddListener([&] { ++fired; });
  Seconds(0.45);
  EXPECT_EQ(fired, 0);
  Seconds(1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace game::testing
