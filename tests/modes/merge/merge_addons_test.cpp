/*
 * Checks the small components that the merge mode adds to units and trigger volumes. Collisions
 * and landed hits are not simulated: the tests call OnTriggerEnter or invoke OnDamageDealt
 * themselves, so each effect shows at once, without physics or a fight. Deaths do come about
 * through DealDamage, with 100 against units of 10 health. Components that answer their own unit's
 * hits or death get one frame between being added and the blow.
 */
#include "modes/merge/mr_bomb_collider.h"
#include "modes/merge/mr_bomb_on_death.h"
#include "modes/merge/mr_enable_unit_nma_on_trigger.h"
#include "modes/merge/mr_fly_on_death.h"
#include "modes/merge/mr_take_damage_on_attack.h"
#include "platform/app/random.h"
#include "tests/units/unit_world.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using MergeAddOns = UnitWorld;

TEST_F(MergeAddOns, TheBombDamagesOnlyLivingUnitsOfItsTeamOnEntry) {
  Unit& friendUnit = MakeUnit("Friend", 0, {0, 0, 0});
  Unit& foe = MakeUnit("Foe", 1, {5, 0, 0});
  Frames(1);
  auto& bomb = world.CreateObject("Explosion").AddComponent<MR_BombCollider>();
  bomb.teamToDamage = 0;
  bomb.damage = 3;
  bomb.OnTriggerEnter(*friendUnit.Cldr);
  bomb.OnTriggerEnter(*foe.Cldr);
  // Only the friend matches teamToDamage 0: 10 - 3 = 7, while the foe of team 1 keeps its 10.
  EXPECT_EQ(friendUnit.Health, 7);
  EXPECT_EQ(foe.Health, 10);
  friendUnit.DealDamage(100);
  // The health left by the killing blow is read, not assumed: the test requires only that a dead
  // unit loses nothing more.
  const float dead = friendUnit.Health;
  bomb.OnTriggerEnter(*friendUnit.Cldr);
  EXPECT_EQ(friendUnit.Health, dead);
}

TEST_F(MergeAddOns, TheBombModelGivesWayToTheExplosionOnDeathAndBackOnRespawn) {
  Unit& u = MakeUnit("Bomb", 0, {0, 0, 0});
  auto& swap = u.Owner().AddComponent<MR_BombOnDeath>();
  engine::SceneObject& model = world.CreateObject("Model", &u.GetTransform());
  engine::SceneObject& blast = world.CreateObject("Blast", &u.GetTransform());
  blast.SetActive(false);
  swap.DisableOnDeath.Reset(&model);
  swap.EnableOnDeath.Reset(&blast);
  Frames(1);
  u.DealDamage(100);
  EXPECT_FALSE(model.ActiveSelf());
  EXPECT_TRUE(blast.ActiveSelf());
  u.Respawn();
  EXPECT_TRUE(model.ActiveSelf());
  EXPECT_FALSE(blast.ActiveSelf());
}

TEST_F(MergeAddOns, ThePathZoneSwitchesPlayerUnitsOnlyAndEndsTheirSelfDamage) {
  Unit& player = MakeUnit("Player", 0, {0, 0, 0});
  Unit& enemy = MakeUnit("Enemy", 1, {5, 0, 0});
  player.UseNMAPathing = enemy.UseNMAPathing = false;
  auto& selfDamage = player.Owner().AddComponent<MR_TakeDamageOnAttack>();
  auto& zone = world.CreateObject("Zone").AddComponent<MR_EnableUnitNMAOnTrigger>();
  zone.ForceLaneNum = true;
  zone.ForcedLaneNum = 3;
  zone.OnTriggerEnter(*enemy.Cldr);
  EXPECT_FALSE(enemy.UseNMAPathing);
  EXPECT_EQ(enemy.CurrentLane, 0);
  zone.OnTriggerEnter(*player.Cldr);
  EXPECT_TRUE(player.UseNMAPathing);
  EXPECT_EQ(player.CurrentLane, 3);
  EXPECT_FALSE(selfDamage.Enabled());
}

TEST_F(MergeAddOns, EveryLandedHitCostsItsOwnHealthUnlessTheVictimIsHarmless) {
  Unit& u = MakeUnit("Berserk", 0, {0, 0, 0});
  Unit& armed = MakeUnit("Armed", 1, {5, 0, 0});
  Unit& harmless = MakeUnit("Harmless", 1, {-5, 0, 0});
  harmless.Damage = 0;
  u.Owner().AddComponent<MR_TakeDamageOnAttack>();
  Frames(1);
  u.OnDamageDealt.Invoke(harmless);
  EXPECT_EQ(u.Health, 10);
  // With 1 health left, a cost of 1 or more brings it to 0 or below, so the check holds without
  // fixing the price of a hit.
  u.Health = 1;
  u.OnDamageDealt.Invoke(armed);
  EXPECT_LE(u.Health, 0);
}

TEST_F(MergeAddOns, AFlyingBodyIsAddedKinematicAndThrownOnDeathWithinItsSideRange) {
  physics.SetGravity({0, -9.81f, 0});
  Unit& u = MakeUnit("Flyer", 1, {0, 0, 0});
  auto& fly = u.Owner().AddComponent<MR_FlyOnDeath>();
  fly.ExplosionPowerUp = 5;
  fly.ExplosionPowerSide = 4;
  Frames(1);
  // The test never sets RB; the component has to supply it by the end of the first frame, and the
  // lines below dereference it.
  ASSERT_TRUE(fly.RB);
  EXPECT_TRUE(fly.RB->isKinematic);
  u.DealDamage(100);
  EXPECT_FALSE(fly.RB->isKinematic);
  EXPECT_FALSE(u.Enabled());
  EXPECT_FALSE(u.NMA->Enabled());
  const engine::vec3 v = fly.RB->Velocity();
  EXPECT_NEAR(v.y, 5, 1e-3);
  EXPECT_LE(std::abs(v.x), 4 + 1e-3);
  Frames(10);
  EXPECT_GT(Pos(u).y, 0);
}

TEST_F(MergeAddOns, TheSidewaysThrowReachesBothEndsOfItsRangeAlongTheBodysRightAxis) {
  // Seeds whose first draw is the lowest and the highest value of the shared generator.
  struct Case {
    uint32_t seed;
    float side;
  } cases[] = {{21928221u, -4}, {72572132u, 4}};
  std::vector<MR_FlyOnDeath*> flyers;
  for (const Case& c : cases) {
    Unit& u = MakeUnit("Flyer" + std::to_string(c.seed), 1, {static_cast<float>(flyers.size()) * 5, 0, 0}, 0.1f);
    u.GetTransform().SetRotation(engine::LookRotation({1, 0, 0}));  // right is world -z
    auto& fly = u.Owner().AddComponent<MR_FlyOnDeath>();
    fly.ExplosionPowerSide = 4;
    fly.ExplosionPowerBack = 2;
    flyers.push_back(&fly);
  }
  Frames(1);
  for (size_t i = 0; i < flyers.size(); ++i) {
    MR_FlyOnDeath& fly = *flyers[i];
    // Seeded right before the blow, so that the throw takes the first draw; seeding once ahead of
    // the loop would leave the second flyer with a later one.
    engine::Random::Seed(cases[i].seed);
    fly.U->DealDamage(100);
    const engine::Transform& t = fly.GetTransform();
    const vec3 v = fly.RB->Velocity();
    // Facing +x with right at -z, the second flyer should leave at (-2, 0, -4): 4 along its right
    // and -2 along its forward. The velocity is read before another frame runs, so gravity has not
    // changed y.
    EXPECT_NEAR(glm::dot(v, t.Right()), cases[i].side, 1e-4) << cases[i].seed;
    EXPECT_NEAR(glm::dot(v, t.Forward()), -2, 1e-4);
    EXPECT_NEAR(v.y, 0, 1e-4);
  }
}

}  // namespace
}  // namespace game::testing
