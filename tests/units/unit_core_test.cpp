/*
 * Covers what a unit does apart from the timing of attacks: choosing and forgetting targets,
 * carrying out move orders, dying and coming back. Tests either write a unit's list and call its
 * methods directly, which isolates one decision, or give an order and let frames run. Order
 * numbers read 0 for none, 1 for a plain move and 2 for move and attack. Values that a unit fills
 * in on its first frame, such as health, are overwritten only after a frame has run.
 */
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "tests/units/unit_world.h"
#include "units/dissolve_on_death.h"

#include <cmath>

namespace game::testing {
namespace {

class UnitCore : public UnitWorld {};

TEST_F(UnitCore, NearestKnownEnemyIsTargetedTiesKeepTheEarlierAndAnOutOfRangeTargetIsKept) {

  Unit& a = MakeUnit("A", 0, {0, 0, 0}, 5);
  Unit& far = MakeUnit("Far", 1, {0, 0, 4});
  Unit& left = MakeUnit("Left", 1, {-3, 0, 0});
  Unit& right = MakeUnit("Right", 1, {3, 0, 0});
  Frames(1);
  // Chosen by distance and list order only: the trigger order of arrival is not what is tested.
  a.Targets = {engine::Ref<Unit>(far), engine::Ref<Unit>(right), engine::Ref<Unit>(left)};
  a.FindEnemy();
  // Far stands first in the list at distance 4, so distance goes before order; Right and Left are
  // both at 3, and Right is listed earlier.
  EXPECT_EQ(a.CurrTarget.Get(), &right);
  a.Targets = {engine::Ref<Unit>(left), engine::Ref<Unit>(right)};
  a.FindEnemy();
  EXPECT_EQ(a.CurrTarget.Get(), &left) << "on a tie the earlier entry wins";
  // Out of range: nothing qualifies and the old target stays.
  left.GetTransform().SetPosition({-20, 0, 0});
  right.GetTransform().SetPosition({20, 0, 0});
  a.FindEnemy();
  EXPECT_EQ(a.CurrTarget.Get(), &left);
  // Height is ignored: 3 and 4 on the ground give 5, although the points are 7 apart vertically.
  EXPECT_EQ(Unit::FlatDistance({0, 5, 0}, {3, -2, 4}), 5.0f);
}

TEST_F(UnitCore, CleanupDropsDeadAndDestroyedEntriesAndKeepsTheOrderOfTheRest) {
  Unit& a = MakeUnit("A", 0, {0, 0, 0});
  Unit& b = MakeUnit("B", 1, {1, 0, 0});
  Unit& c = MakeUnit("C", 1, {2, 0, 0});
  Unit& d = MakeUnit("D", 1, {3, 0, 0});
  Unit& e = MakeUnit("E", 1, {4, 0, 0});
  Frames(1);
  // Zero and below zero both count as dead.
  c.Health = 0;
  d.Health = -1;
  world.Destroy(b.Owner());
  Frames(1);
  // Dead entries sit next to each other, on both sides of the living one and twice for the same
  // unit, so a removal that skips the entry after an erased one would be caught.
  a.Targets = {engine::Ref<Unit>(), engine::Ref<Unit>(c), engine::Ref<Unit>(d), engine::Ref<Unit>(e),
               engine::Ref<Unit>(c)};
  a.Targets.emplace_back(nullptr);
  a.CleanupTargets();
  ASSERT_EQ(a.Targets.size(), 1u);
  EXPECT_EQ(a.Targets[0].Get(), &e);
}

// Heading of a rotation on the ground plane, degrees.
float Heading(engine::quat q) {
  // Gives 0 for +z and 180 or -180 for -z; as either sign can come out there, callers compare the
  // absolute value.
  const vec3 f = q * engine::kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(UnitCore, MoveWithFacingArrivesDropsItsOrderAndTurnsAtMost360DegreesPerSecond) {

  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  // The commanded direction is opposite to the walk, so arrival leaves a full half turn to make.
  u.OrderMoveAndRotate({0, 0, 4}, {0, 0, -1});
  int frames = 0;
  // The limit of ten seconds turns a unit that never arrives into a failed check instead of an
  // endless loop.
  while (u.CurrentMoveOrder() == 1 && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(u.CurrentMoveOrder(), 0) << "never arrived";
  EXPECT_LT(Unit::FlatDistance(Pos(u), {0, 0, 4}), 0.1f);
  EXPECT_TRUE(u.Rotating);
  EXPECT_FALSE(u.Anmtr->GetBool("Moving"));
  // The agent steered it toward +z; now it turns round to face -z, 6 degrees a frame at most.
  float before = Heading(u.GetTransform().Rotation());
  int turning = 0;
  for (; turning < 60 && std::abs(std::abs(Heading(u.GetTransform().Rotation())) - 180) > 0.01f; ++turning) {
    Frames(1);
    const float now = Heading(u.GetTransform().Rotation());
    float step = std::abs(now - before);
    // Headings jump from 180 to -180: going from 179 to -179 reads as 358 degrees, though the real
    // step is 2.
    if (step > 180) step = 360 - step;
    EXPECT_LE(step, 6.0f + 0.01f);
    before = now;
  }
  // 180 degrees at 6 a frame are 30 frames; the lower bound leaves a little room for a start that
  // is not exactly opposite.
  EXPECT_GE(turning, 25) << "a half turn at 360 degrees a second takes half a second";
  EXPECT_LT(turning, 60) << "never faced the commanded direction";
  Frames(10);
  EXPECT_NEAR(std::abs(Heading(u.GetTransform().Rotation())), 180, 0.01f) << "no overshoot";
}

TEST_F(UnitCore, PlainMoveWalksPastEnemiesAndStandsAtItsPointIgnoringThem) {

  Unit& u = MakeUnit("U", 0, {-8, 0, 0});
  Unit& enemy = MakeUnit("Enemy", 1, {0, 0, 2});
  // Without this the enemy could kill the walker, which does not defend itself under a plain move.
  enemy.AgroRange = 0;  // it does not fight back
  u.OrderMove({8, 0, 0});
  Seconds(8);
  EXPECT_LT(Unit::FlatDistance(Pos(u), {8, 0, 0}), 0.1f);
  EXPECT_EQ(u.CurrentMoveOrder(), 1) << "an order without facing stays in force";
  EXPECT_FALSE(u.Anmtr->GetBool("Moving"));
  EXPECT_EQ(u.CurrTarget.Get(), nullptr);
  EXPECT_EQ(enemy.Health, enemy.MaxHealth);
  EXPECT_EQ(u.NMA->PlanCount(), 1) << "the same destination every frame is planned once";
  // Standing at its point, it ignores an enemy right next to it.
  enemy.NMA->Warp({8, 0, 1.5f});
  Seconds(2);
  EXPECT_EQ(u.CurrTarget.Get(), nullptr);
  EXPECT_EQ(enemy.Health, enemy.MaxHealth);
}

TEST_F(UnitCore, MoveAndAttackFightsAnEnemyOnTheWayThenResumesToItsPoint) {

  Unit& u = MakeUnit("U", 0, {-8, 0, 0});
  Unit& enemy = MakeUnit("Enemy", 1, {0, 0, 0});
  enemy.AgroRange = 0;
  // Arrival is judged by the agent's stopping distance, and the bound on the final position below
  // uses the same value.
  u.NMA->stoppingDistance = 0.3f;
  u.OrderMoveAttack({8, 0, 0});
  Seconds(12);
  EXPECT_LE(enemy.Health, 0);
  EXPECT_EQ(u.CurrTarget.Get(), nullptr);
  EXPECT_LE(Unit::FlatDistance(Pos(u), {8, 0, 0}), u.NMA->stoppingDistance + 0.05f);
  // Fighting interrupts the order without replacing it, and reaching the point does not clear it.
  EXPECT_EQ(u.CurrentMoveOrder(), 2);
  EXPECT_FALSE(u.Anmtr->GetBool("Moving"));
}

TEST_F(UnitCore, StraightLineMovesGoAtTheAgentsOwnSpeedWithoutTurning) {
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  // The unit then moves itself in a straight line but still reads its speed from the agent, so 2
  // units a second for one second end near x = 2.
  u.UseNMAPathing = false;
  u.NMA->speed = 2;
  u.OrderMove({10, 0, 0});
  Frames(1);
  // Taken after the first frame of movement, so the later comparison covers a unit already under
  // way.
  const engine::quat facing = u.GetTransform().Rotation();
  Seconds(1);
  EXPECT_NEAR(Pos(u).x, 2, 0.1f);
  EXPECT_NEAR(Pos(u).z, 0, 0.01f);
  EXPECT_TRUE(u.Anmtr->GetBool("Moving"));
  EXPECT_EQ(u.GetTransform().Rotation(), facing);
  u.NMA->speed = 0;
  const vec3 stopped = Pos(u);
  Seconds(0.5);
  EXPECT_EQ(Pos(u), stopped);
  EXPECT_TRUE(u.Anmtr->GetBool("Moving")) << "set although it cannot move";
}

struct LaserCase {
  float enemyHealth, enemyDamage, ownHealth;
  bool executed;
};

TEST_F(UnitCore, LaserSightExecutesAWeakEnemyOnlyWhenItCanAffordTo) {
  // Units made here deal 4 damage. An enemy with 4 health qualifies and one with 5 does not; own
  // health of 10 against a damage of 10 fails because it has to be greater; and own health of 1
  // fails even against a damage of 0.5.
  const LaserCase cases[] = {
      {4, 2, 10, true},    // enemy health equal to own damage
      {3, 2, 10, true},
      {5, 2, 10, false},   // too healthy
      {4, 10, 10, false},  // own health not above the enemy's damage
      {4, 0.5f, 1, false}, // own health exactly 1
  };
  for (const LaserCase& c : cases) {
    Unit& u = MakeUnit("U", 0, {0, 0, 0});
    Unit& enemy = MakeUnit("Enemy", 1, {0, 0, 3});
    // The first frame fills health from the maximum and would overwrite the row's values if they
    // were set earlier.
    Frames(1);
    u.LaserSightForMergeRoll = true;
    u.Health = c.ownHealth;
    enemy.Health = c.enemyHealth;
    enemy.Damage = c.enemyDamage;
    int dealt = 0;
    // A wrong victim adds 100, so a total of 1 means exactly one hit on the right unit.
    u.OnDamageDealt.AddListener([&](Unit& victim) { dealt += &victim == &enemy ? 1 : 100; });
    u.Targets = {engine::Ref<Unit>(enemy)};
    u.FindEnemy();
    EXPECT_EQ(enemy.Health <= 0, c.executed) << c.enemyHealth << " " << c.enemyDamage << " " << c.ownHealth;
    EXPECT_EQ(dealt, c.executed ? 1 : 0);
    // An executed enemy is still the current target when FindEnemy returns; dropping it is left to
    // a later step.
    EXPECT_EQ(u.CurrTarget.Get(), &enemy);
    // Removed at once, so that these units cannot turn up as neighbours in the next row.
    world.DestroyNow(u.Owner());
    world.DestroyNow(enemy.Owner());
  }
}

TEST_F(UnitCore, DeathHappensOnceSinksAndDeactivatesAfterItsDelay) {

  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  Frames(1);
  int deaths = 0;
  bool agentOffAtDeath = false;
  u.OnDeath.AddListener([&] {
    ++deaths;
    // Read inside the listener, because the unit and its agent must already be off when others
    // hear of the death.
    agentOffAtDeath = !u.Enabled() && !u.NMA->Enabled();
  });
  u.DealDamage(-5);
  EXPECT_EQ(u.Health, 15) << "negative damage heals past the maximum";
  u.DealDamage(20);
  // 10 + 5 - 20 = -5, against a maximum of 10; the share is not clamped at zero.
  EXPECT_FLOAT_EQ(u.PercentHealth(), -0.5f);
  u.DealDamage(20);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(agentOffAtDeath);
  EXPECT_EQ(u.Health, -5) << "damage to a dead unit is ignored";
  Frames(2);
  EXPECT_EQ(State(u), "death");
  // Still active about 1.13 s after the death and gone by about 1.33 s, which brackets the delay.
  Seconds(1.1);
  EXPECT_TRUE(u.Owner().ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(u.Owner().ActiveSelf());
  // Re-enabled while still dead, it only sinks.
  u.Owner().SetActive(true);
  // Death switched the component off as well, so activating the object alone would not let it run.
  u.SetEnabled(true);
  const float y = Pos(u).y;
  Seconds(1);
  // It sinks 0.4 units a second.
  EXPECT_NEAR(Pos(u).y, y - 0.4f, 0.02f);
}

TEST_F(UnitCore, RespawnRestoresTheUnitAndRevertsOnlyItsOwnDissolves) {

  auto proto = std::make_unique<engine::Material>();
  engine::Material original;
  // Bodies are children of their unit, as the dissolve sits on the mesh and not on the unit
  // itself; Respawn has to find the ones below its own unit and no others.
  auto addBody = [&](Unit& unit) -> DissolveOnDeath& {
    engine::SceneObject& body = world.CreateObject("Body", &unit.GetTransform());
    body.AddComponent<engine::MeshRenderer>().sharedMaterial.Reset(&original);
    DissolveOnDeath& d = body.AddComponent<DissolveOnDeath>();
    d.ProtoMaterial.Reset(proto.get());
    return d;
  };
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  Unit& other = MakeUnit("Other", 0, {5, 0, 0});
  DissolveOnDeath& mine = addBody(u);
  DissolveOnDeath& theirs = addBody(other);
  auto& rb = u.Owner().AddComponent<engine::Rigidbody>();
  Unit& enemy = MakeUnit("Enemy", 1, {0, 0, 1.5f});
  enemy.AgroRange = 0;
  Frames(1);
  // In the middle of an attack: a shot and a hit pending.
  u.Targets = {engine::Ref<Unit>(enemy)};
  Frames(1);
  ASSERT_EQ(u.CurrTarget.Get(), &enemy);
  ASSERT_TRUE(u.DlFireCor.Running());
  u.DealDamage(100);
  other.DealDamage(100);
  // Long enough for the dissolve to be applied, yet short of the delay after which a dead unit is
  // put away.
  Seconds(0.6);
  ASSERT_TRUE(mine.DissolverApplied);
  ASSERT_TRUE(theirs.DissolverApplied);
  int respawns = 0;
  u.OnRespawn.AddListener([&] { ++respawns; });
  // Set directly so that Respawn has an order to clear, although the unit was never given one.
  u.MoveType = 2;
  u.Respawn();
  // From here to the kinematic and dissolve checks no frame runs, so Respawn must have reset all
  // of this within the call.
  EXPECT_TRUE(u.Owner().ActiveSelf());
  EXPECT_EQ(u.Health, u.MaxHealth);
  EXPECT_EQ(State(u), "idle");
  EXPECT_TRUE(u.Enabled());
  EXPECT_TRUE(u.NMA->Enabled());
  EXPECT_EQ(u.CurrTarget.Get(), nullptr);
  EXPECT_EQ(u.CurrentMoveOrder(), 0);
  EXPECT_FALSE(u.Anmtr->GetBool("Moving"));
  EXPECT_EQ(u._tmr, 0);
  EXPECT_TRUE(u.Targets.empty());
  EXPECT_FALSE(u.DlFireCor.Running());
  EXPECT_FALSE(u.DlDmgCor.Running());
  EXPECT_TRUE(rb.isKinematic);
  EXPECT_FALSE(mine.DissolverApplied);
  EXPECT_TRUE(mine.Enabled());
  EXPECT_TRUE(theirs.DissolverApplied) << "another unit's body stays dissolved";
  EXPECT_EQ(respawns, 1);
  Frames(10);
  EXPECT_EQ(enemy.Health, enemy.MaxHealth) << "the cancelled hit never landed";
  // More than two seconds have now passed since both deaths, well past the delay; the other unit,
  // killed at the same time, shows that the deactivation would have come.
  Seconds(1.5);
  EXPECT_TRUE(u.Owner().ActiveSelf()) << "the pending deactivation was cancelled";
  EXPECT_FALSE(other.Owner().ActiveSelf());
}

TEST_F(UnitCore, RespawnBeforeTheFirstFrameStillCallsOnRespawn) {
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  int respawns = 0;
  u.OnRespawn.AddListener([&] { ++respawns; });
  // No frame has run yet, so Respawn cannot count on anything the unit sets up on its first one.
  u.Respawn();
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(u.Health, u.MaxHealth);
}

TEST_F(UnitCore, ADeadUnitWarpedBackRespawnsOnTheMeshWhereItWasPut) {
  engine::LogCapture log;
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  Frames(1);
  u.DealDamage(100);
  Seconds(1.5);  // dead, agent off, object put away
  u.GetTransform().SetPosition({80, -5, 80});  // far off the ground
  // The agent is off, so the object itself has to be moved; the check below follows without a
  // frame in between.
  u.WarpTo({3, 0, 4});
  EXPECT_NEAR(glm::distance(Pos(u), vec3(3, 0, 4)), 0, 1e-3f);
  // Turns the agent back on where the object stands, so the warp has to come first; otherwise it
  // would start at (80, -5, 80), far from the mesh.
  u.Respawn();
  EXPECT_TRUE(u.NMA->IsOnNavMesh());
  EXPECT_NEAR(glm::distance(Pos(u), vec3(3, 0, 4)), 0, 1e-2f);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  // Alive, the agent itself is warped.
  u.WarpTo({-2, 0, 1});
  Frames(1);
  EXPECT_TRUE(u.NMA->IsOnNavMesh());
  EXPECT_NEAR(glm::distance(Pos(u), vec3(-2, 0, 1)), 0, 1e-2f);
}

}  // namespace
}  // namespace game::testing
