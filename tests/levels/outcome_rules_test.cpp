/*
 * Checks the small rules that end a level (all units dead, time up, all objects inactive, enough
 * calls) and the zone that halts units at the far end. For the rules, a test adds the component to
 * an object, counts how often its event fires and steps the world past the deciding moment. They
 * share one contract: the event fires once even if the condition goes on holding, and a root or
 * list with nothing in it does not fire. The zone has no event here, so its test watches where the
 * units end up.
 */
#include "levels/after_calls.h"
#include "levels/after_seconds.h"
#include "levels/far_end_zone.h"
#include "levels/when_all_dead.h"
#include "levels/when_all_inactive.h"
#include "platform/physics/box_collider.h"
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

// With no units at all, "nobody is alive" is true from the start, so a rule that asked only that
// would win the level at once.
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
  // Runs on to 1.45 s, past 1.0 s, where a timer that repeated every 0.5 s would have fired again.
  Seconds(1);
  EXPECT_EQ(fired, 1);
}

// A level's time limit is a minute or more of 60 Hz frames: it still ends on its own frame.
TEST_F(OutcomeRules, AfterSecondsOfALongLimitFiresOnTheFrameThatReachesIt) {
  for (const float limit : {45.0f, 240.0f}) {
    auto& rule = world.CreateObject("Limit").AddComponent<AfterSeconds>();
    rule.seconds = limit;
    int fired = 0;
    rule.onElapsed.AddListener([&] { ++fired; });
    // 45 s make 2700 frames and 240 s make 14400. Over that many steps a running float sum can
    // drift by a frame, so the count is checked both one frame before the limit and on it.
    const int frames = static_cast<int>(limit * 60);
    Frames(frames - 1);
    EXPECT_EQ(fired, 0) << limit;
    Frames(1);
    EXPECT_EQ(fired, 1) << limit;
    // The listener refers to this pass's fired, which ends with the pass, so the rule must not
    // live on into the next one.
    engine::Destroy(rule.Owner());
  }
}

TEST_F(OutcomeRules, AllInactiveFiresOnceWhenTheLastListedObjectGoesOutOfTheHierarchy) {
  engine::SceneObject& towers = world.CreateObject("Towers");
  engine::SceneObject& left = world.CreateObject("Left", &towers.GetTransform());
  engine::SceneObject& right = world.CreateObject("Right", &towers.GetTransform());
  engine::SceneObject& gate = world.CreateObject("Gate");
  auto& rule = world.CreateObject("Win").AddComponent<WhenAllInactive>();
  rule.objects = {left, right, gate};
  int fired = 0;
  rule.onAllInactive.AddListener([&] { ++fired; });
  left.SetActive(false);
  world.Destroy(gate);  // a destroyed object counts as inactive
  Frames(2);
  // The right-hand object is still active, and one is enough to hold the rule back.
  EXPECT_EQ(fired, 0);
  towers.SetActive(false);  // inactive in the hierarchy, though its own flag is still on
  Frames(1);
  EXPECT_EQ(fired, 1);
  towers.SetActive(true);
  towers.SetActive(false);
  Frames(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(OutcomeRules, AllInactiveOverAnEmptyListNeverFires) {
  auto& rule = world.CreateObject("Win").AddComponent<WhenAllInactive>();
  int fired = 0;
  rule.onAllInactive.AddListener([&] { ++fired; });
  Frames(3);
  EXPECT_EQ(fired, 0);
}

TEST_F(OutcomeRules, AfterCallsFiresOnceOnTheNthCall) {
  struct Case {
    int calls;
    int firesOn;
  };
  // Each pair is the setting and the call that should fire; zero and negative settings act like 1.
  for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}}) {
    auto& rule = world.CreateObject("Count").AddComponent<AfterCalls>();
    rule.calls = c.calls;
    std::vector<int> firedOn;
    int call = 0;
    rule.onReached.AddListener([&] { firedOn.push_back(call); });
    // The loop reuses the outer call because the listener reads it to note which call it is in. No
    // frame runs here, so the event has to fire inside Call itself. Comparing the whole list
    // checks both the moment and that the remaining calls stay silent.
    for (call = 1; call <= 5; ++call) rule.Call();
    EXPECT_EQ(firedOn, std::vector<int>{c.firesOn}) << "calls " << c.calls;
  }
}

TEST_F(OutcomeRules, ThePlayersUnitsThatWalkIntoTheFarEndStopThereAlive) {
  engine::SceneObject& end = world.CreateObject("FarEnd");
  end.GetTransform().SetPosition({0, 1, 10});
  auto& box = end.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // Centred on z = 10 and 2 deep, the box spans z 9 to 11; 30 wide, it spans x -15 to 15, across
  // the paths of both units. Both are sent to z = 14, so neither would stop at the zone by itself.
  box.size = {30, 2, 2};
  end.AddComponent<FarEndZone>().team = 0;
  // The walker's aggro sphere reaches the zone from the start; only its body entering counts.
  Unit& walker = MakeUnit("Walker", 0, {0, 0, 2}, 9);
  Unit& enemy = MakeUnit("Enemy", 1, {8, 0, 2});
  enemy.CurrentLane = 1;  // out of the walker's lane, so it does not chase it
  Frames(2);
  walker.UseNMAPathing = false;
  walker.OrderMove({0, 0, 14});
  enemy.UseNMAPathing = false;
  enemy.OrderMove({8, 0, 14});
  Seconds(1);
  EXPECT_EQ(walker.MoveType, 1) << "stopped while only its aggro volume touched the zone";
  Seconds(4);
  EXPECT_EQ(walker.MoveType, 0);
  EXPECT_EQ(walker.Health, walker.MaxHealth);
  EXPECT_NEAR(walker.GetTransform().Position().z, 9, 1.2) << "walked on through the zone";
  // Beyond 12 the enemy has left the zone's far side at 11 behind it.
  EXPECT_GT(enemy.GetTransform().Position().z, 12) << "the zone stops only its own side";
}

}  // namespace
}  // namespace game::testing
