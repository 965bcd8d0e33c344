/*
 * Sends products from where they stand to a trigger zone and checks when they move, land and are
 * counted. The flight tests set up zones and live products through SiteWorld, run one frame, then
 * start the trip with GotoTriggerZone or Jump_Coroutine and step game time. Landing shows on both
 * sides: the zone's count goes up, and the product switches its own object off and clears can_fly.
 * A jump is the longer route: the product is tossed with physics on, settles, and then flies with
 * physics off.
 */
#include "modes/gathering/natural_product_base.h"

#include "modes/gathering/trigger_zone.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/core/schema.h"
#include "tests/modes/gathering/site_world.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace game::testing {
namespace {

class Flights : public SiteWorld {
 protected:
  // Collects stage 1's wood without ever completing it.
  TriggerZone& Site(const std::string& name, vec3 at) { return Zone(name, at, {{}, {{wood, 100}}}); }
};

TEST_F(Flights, SpeedTwoOverSixUnitsTakesThreeSecondsOfScaledTime) {
  TriggerZone& site = Site("Site", {6, 0, 0});
  NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, 0}, 2);
  engine.RunFrames(1);
  p.GotoTriggerZone(site);
  // The duration is fixed at the send as distance over speed, 6 / 2 = 3 s.
  EXPECT_FLOAT_EQ(p.max_time, 3);
  Seconds(1.5);
  EXPECT_NEAR(p.GetTransform().Position().x, 3, 1e-3);
  // At time scale 0 the flight neither advances nor ends, so the product hangs at x = 3 with
  // can_fly still set.
  engine::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_NEAR(p.GetTransform().Position().x, 3, 1e-3);
  EXPECT_TRUE(p.can_fly);
  engine::Time::SetTimeScale(1);
  // 1.5 + 1.45 = 2.95 s of scaled flight is just short of the 3 s needed; the 0.1 s after it
  // crosses the end.
  Seconds(1.45);
  EXPECT_TRUE(p.Owner().ActiveSelf());
  EXPECT_EQ(Arrived(site), 0);
  Seconds(0.1);
  EXPECT_FALSE(p.Owner().ActiveSelf());
  EXPECT_FALSE(p.can_fly);
  EXPECT_EQ(Arrived(site), 1);
}

// Already there, or a speed that would never get there: the next frame delivers, once.
TEST_F(Flights, AFlightWithNothingToFlyArrivesOnTheNextFrameAndCountsOnce) {
  // Distance over speed gives 0 for the first case, no finite number for speed 0 and -6 for speed
  // -1, so none of them offers a duration to move along.
  struct Case {
    vec3 from;
    float speed;
  };
  for (const Case& c : {Case{{6, 0, 0}, 1}, Case{{0, 0, 0}, 0}, Case{{0, 0, 0}, -1}}) {
    SCOPED_TRACE(c.speed);
    TriggerZone& site = Site("Site", {6, 0, 0});
    NaturalProduct_Base& p = LiveProduct(*wood, c.from, c.speed);
    engine.RunFrames(1);
    p.GotoTriggerZone(site);
    engine.RunFrames(1);
    EXPECT_EQ(Arrived(site), 1);
    EXPECT_FALSE(p.Owner().ActiveSelf());
    // The arrival callback is dropped once used, which leaves nothing to call when the object is
    // switched on again below.
    EXPECT_EQ(p.end_action, nullptr);
    p.Owner().SetActive(true);  // back in use without a new flight: no second delivery
    engine.RunFrames(3);
    EXPECT_EQ(Arrived(site), 1);
  }
}

TEST_F(Flights, ASecondSendMidFlightRestartsFromWhereItIsAndOnlyTheSecondZoneCounts) {
  TriggerZone& first = Site("First", {6, 0, 0});
  TriggerZone& second = Site("Second", {0, 0, 6});
  NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, 0}, 2);
  engine.RunFrames(1);
  p.GotoTriggerZone(first);
  Seconds(1);
  const vec3 there = p.GetTransform().Position();
  ASSERT_NEAR(there.x, 2, 1e-3);
  p.GotoTriggerZone(second);
  EXPECT_EQ(p.start_point, there);
  EXPECT_FLOAT_EQ(p.timer, 0);
  // From (2, 0, 0) to (0, 0, 6) is about 6.32 units, so the new flight lasts about 3.16 s; the 1.5
  // s and 2 s run below add up to 3.5 s and complete it.
  EXPECT_NEAR(p.max_time, glm::distance(there, vec3(0, 0, 6)) / 2, 1e-4);
  Seconds(1.5);
  const vec3 onNewLine = there + (vec3(0, 0, 6) - there) * (1.5f / p.max_time);
  EXPECT_LT(glm::distance(p.GetTransform().Position(), onNewLine), 0.01f);
  Seconds(2);
  EXPECT_FALSE(p.Owner().ActiveSelf());
  EXPECT_EQ(Arrived(first), 0);
  EXPECT_EQ(Arrived(second), 1);
}

TEST_F(Flights, ASendToAZoneWithoutADeliveryPointLeavesTheFlightUnderWay) {
  TriggerZone& site = Site("Site", {6, 0, 0});
  TriggerZone& broken = Site("Broken", {0, 0, 6});
  // Without its delivery point the zone makes the send throw, and it must do so before the running
  // flight's target, timer or callback has been touched.
  broken.point_for_product.Reset();
  NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, 0}, 2);
  engine.RunFrames(1);
  p.GotoTriggerZone(site);
  EXPECT_THROW(p.GotoTriggerZone(broken), engine::MissingReference);  // the engine's guard logs it
  Seconds(3.1);
  EXPECT_EQ(Arrived(site), 1);
  EXPECT_EQ(Arrived(broken), 0);
}

TEST_F(Flights, AMovingTargetIsMetWhereItIsNotWhereItWas) {
  TriggerZone& site = Site("Site", {6, 0, 0});
  NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, 0}, 2);
  engine.RunFrames(1);
  p.GotoTriggerZone(site);
  // Holds the position from before the latest frame, so after the loop it is the place one step
  // short of landing. The 5 s limit ends the loop if the product never lands.
  vec3 last{};
  while (p.Owner().ActiveSelf() && engine::Time::TimeSinceStart() < 5) {
    last = p.GetTransform().Position();
    site.GetTransform().Translate({0, 0, 1.0f / 60});  // one unit a second sideways
    engine.RunFrames(1);
  }
  EXPECT_EQ(Arrived(site), 1);
  const vec3 target = site.GetTransform().Position();
  EXPECT_NEAR(target.z, 3, 0.05);  // the flight kept its three seconds
  EXPECT_LT(glm::distance(last, target), 0.1f);
}

TEST_F(Flights, AJumpWithoutATargetDoesNothing) {
  NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, 0}, 2, true);
  // A jump that starts clears this flag at once, as the next test shows, so finding it still set
  // proves that the jump gave up before touching the body.
  p.rigidbody->isKinematic = true;
  p.Owner().SetLayer(3);
  engine.RunFrames(1);
  const vec3 centre = p.rigidbody->CenterOfMass();
  ASSERT_TRUE(engine::InvokeMethod(p, "Jump_Coroutine", {}));
  engine.RunFrames(3);
  EXPECT_TRUE(p.rigidbody->isKinematic);
  EXPECT_EQ(p.rigidbody->CenterOfMass(), centre);
  EXPECT_EQ(p.rigidbody->Velocity(), vec3(0, 0, 0));
  EXPECT_EQ(p.Owner().Layer(), 3);
  EXPECT_FALSE(p.can_fly);
}

TEST_F(Flights, AJumpPopsTheProductUpSettlesItAndSendsItOffWithinItsSpeedRange) {
  // A fixed seed makes the twelve speeds drawn below the same on each run.
  engine::Random::Seed(7);
  TriggerZone& site = Site("Site", {6, 0, 0});
  std::vector<NaturalProduct_Base*> pieces;
  for (int i = 0; i < 12; ++i) {
    NaturalProduct_Base& p = LiveProduct(*wood, {0, 0, static_cast<float>(i)}, 2, true);
    p.target = site.point_for_product;
    // Both flags are set to the opposite of what the toss needs, so the checks after the start can
    // see them flip.
    p.rigidbody->isKinematic = true;
    p.collider->isTrigger = true;
    pieces.push_back(&p);
  }
  engine.RunFrames(1);
  // The coroutine runs up to its first wait inside StartTask, which is why its effects can be
  // checked before a frame has passed.
  for (NaturalProduct_Base* p : pieces) p->StartTask(p->Jump_Coroutine());
  NaturalProduct_Base& first = *pieces[0];
  EXPECT_FALSE(first.rigidbody->isKinematic);
  EXPECT_FALSE(first.collider->isTrigger);
  EXPECT_EQ(first.rigidbody->CenterOfMass(), vec3(0.5f, 0, 0));
  EXPECT_EQ(first.Owner().Layer(), kProductFloorLayer);
  engine.RunFrames(3);
  // Mass times jump force for one 0.02 s step: 10 * 0.02 upward, whatever the mass.
  EXPECT_NEAR(first.rigidbody->Velocity().y, 0.2f, 1e-4);
  // The 3 frames and 0.9 s make 0.95 s, when the product is still settling; 0.15 s more makes 1.1
  // s, so take-off falls between the two.
  Seconds(0.9);
  EXPECT_FALSE(first.can_fly);
  Seconds(0.15);
  // Both start outside the possible range of 1.4 to 2.4, so the first piece replaces them.
  float lowest = 10, highest = 0;
  for (NaturalProduct_Base* p : pieces) {
    EXPECT_TRUE(p->can_fly);
    EXPECT_EQ(p->Owner().Layer(), kProductLayer);
    EXPECT_TRUE(p->rigidbody->isKinematic);
    EXPECT_TRUE(p->collider->isTrigger);
    lowest = std::min(lowest, p->speed);
    highest = std::max(highest, p->speed);
  }
  EXPECT_GE(lowest, 0.7f * 2);
  EXPECT_LE(highest, 1.2f * 2);
  EXPECT_GT(highest - lowest, 0.1f);  // drawn, not fixed
  // The draw changes speed only; start_speed keeps the 2 the product was built with.
  EXPECT_FLOAT_EQ(first.start_speed, 2);
}

TEST_F(Flights, AMarkerOnTheBackIsMarkedWithTheProductsId) {
  engine::SceneObject& o = world.CreateObject("Piece");
  // Kept inactive while the fields are filled, because activation itself copies speed into
  // start_speed and passes the id to the marker, without waiting for a frame.
  o.SetActive(false);
  auto& p = o.AddComponent<NaturalProduct_Base>();
  p.id = "stone";
  p.speed = 3;
  p.visualPrefabOnBack.Reset(&world.CreateObject("Back", &o.GetTransform()).AddComponent<Marker>());
  o.SetActive(true);
  EXPECT_EQ(p.visualPrefabOnBack->mark, "stone");
  EXPECT_FLOAT_EQ(p.start_speed, 3);
}

}  // namespace
}  // namespace game::testing
