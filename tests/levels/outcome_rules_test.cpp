#include "levels/after_seconds.h"
#include "levels/leave_field_zone.h"
#include "platform/physics/box_collider.h"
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

TEST_F(OutcomeRules, ThePlayersUnitsThatWalkIntoTheFarEndLeaveTheFight) {
  engine::SceneObject& end = world.CreateObject("FarEnd");
  end.GetTransform().SetPosition({0, 1, 10});
  auto& box = end.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {30, 2, 2};
  end.AddComponent<LeaveFieldZone>().team = 0;
  // The walker's aggro sphere reaches the zone from the start; only its body entering counts.
  Unit& walker = MakeUnit("Walker", 0, {0, 0, 2}, 9);
  Unit& enemy = MakeUnit("Enemy", 1, {8, 0, 2});
  Frames(2);
  walker.UseNMAPathing = false;
  walker.OrderMove({0, 0, 14});
  enemy.UseNMAPathing = false;
  enemy.OrderMove({8, 0, 14});
  Seconds(1);
  EXPECT_GT(walker.Health, 0) << "killed while only its aggro volume touched the zone";
  Seconds(3);
  EXPECT_LE(walker.Health, 0);
  EXPECT_GT(enemy.Health, 0) << "the zone takes only its own side";
}

}  // namespace
}  // namespace game::testing
