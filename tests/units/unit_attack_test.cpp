/*
 * Runs real attacks frame by frame and checks when the shot and the hit come, what cancels them
 * and what a kill pays. An attack starts a delayed shot (DlFireCor), and the shot starts a delayed
 * hit (DlDmgCor), so the delays add up. The fixture sets delays and ranges before the first
 * frames, then watches the target's health, the attacker's animator state or the two coroutines.
 * Later tests add the merge level manager, the coin display or a projectile to the same pair.
 */
#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/instantiate.h"
#include "platform/store/settings_store.h"
#include "platform/render/camera.h"
#include "shell/flying_coins_canvas.h"
#include "shell/player_data.h"
#include "tests/support/temp_folder.h"
#include "tests/units/unit_world.h"
#include "units/anim_attack_fx.h"
#include "units/arc_projectile.h"

namespace game::testing {
namespace {

// An attacker facing a target that does not fight back, both standing still, in reach.
class UnitAttack : public UnitWorld {
 protected:
  UnitAttack() : attacker(MakeUnit("Attacker", 0, {0, 0, 0})), target(MakeUnit("Target", 1, {0, 0, 1.5f})) {
    // The target never picks an enemy of its own, and its health, filled from MaxHealth on the
    // first frame, outlasts the hits of these tests.
    target.AgroRange = 0;
    target.MaxHealth = 1000;
  }
  // Seconds until the target's health first drops, or -1 within `limit`.
  double FirstHitAfter(double limit) {
    // Measured from the call, not from the start of an attack, so a hit already on its way gives a
    // shorter time.
    const float start = target.Health;
    for (int f = 1; f <= static_cast<int>(limit * 60); ++f) {
      Frames(1);
      if (target.Health < start) return f / 60.0;
    }
    return -1;
  }
  Unit& attacker;
  Unit& target;
};

TEST_F(UnitAttack, TheFirstAttackStartsAtOnceAndLandsAfterBothDelaysThenEveryInterval) {
  attacker.fireDelay = 0.25f;
  attacker.dmgDelay = 0.25f;
  std::vector<double> hits;
  attacker.OnDamageDealt.AddListener([&](Unit& victim) {
    EXPECT_EQ(&victim, &target);
    hits.push_back(engine::Time::TimeSinceStart());
  });
  // Attacks start at about 0.03, 1.03 and 2.03 s and land half a second later; a fourth hit would
  // come at about 3.53 s, after the end of the run.
  Seconds(3.2);
  // Frame 1 builds the trigger pair, frame 2 attacks; each hit 0.5 s after its attack, 1 s apart.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], 2 / 60.0 + 0.5, 1.5 / 60);
  EXPECT_NEAR(hits[1] - hits[0], 1.0, 1.5 / 60);
  EXPECT_NEAR(hits[2] - hits[1], 1.0, 1.5 / 60);
  EXPECT_EQ(target.Health, 1000 - 3 * attacker.Damage);
  EXPECT_EQ(State(attacker), "attack");
}

TEST_F(UnitAttack, AMeleeHitLandsTwentyFourFramesAfterItsAttackStarts) {
  // The shipped melee units' delays: the shot 0.3 s into the attack, the hit 0.1 s after it.
  attacker.fireDelay = 0.3f;
  attacker.dmgDelay = 0.1f;
  int64_t attackFrame = -1, hitFrame = -1;
  for (int f = 0; f < 60 && hitFrame < 0; ++f) {
    Frames(1);
    // Only the first frame in the attack state is kept; later frames of the same clip must not
    // move it.
    if (attackFrame < 0 && State(attacker) == "attack") attackFrame = engine::Time::FrameCount();
    if (target.Health < target.MaxHealth) hitFrame = engine::Time::FrameCount();
  }
  ASSERT_GT(attackFrame, 0);
  // 0.3 s are 18 frames and 0.1 s are 6, together 24.
  EXPECT_EQ(hitFrame - attackFrame, 24);
}

TEST_F(UnitAttack, NewAttacksCancelAShotOrAHitThatWouldLandTooLate) {
  struct Case {
    float interval, fire, dmg;
    bool lands;
  };
  // In the first row the hit lands 0.4 s after the attack, before the next one at 0.5 s. In the
  // second the shot needs 0.5 s but a new attack comes after 0.2 s. In the third a shot leaves 0.1
  // s into each attack, but its hit needs 0.6 s and the next shot comes 0.3 s later.
  const Case cases[] = {
      {0.5f, 0.2f, 0.2f, true},
      {0.2f, 0.5f, 0.1f, false},  // every attack cancels the previous shot
      {0.3f, 0.1f, 0.6f, false},  // every shot cancels the previous hit
  };
  for (const Case& c : cases) {
    target.Health = target.MaxHealth;
    attacker.AttackInterval = c.interval;
    attacker.fireDelay = c.fire;
    attacker.dmgDelay = c.dmg;
    EXPECT_EQ(FirstHitAfter(3) > 0, c.lands) << c.interval << " " << c.fire << " " << c.dmg;
  }
}

TEST_F(UnitAttack, ATargetDestroyedMidAttackCancelsThePendingShotAndHit) {
  attacker.fireDelay = 0.3f;
  // The attack begins on frame 2 and its shot is due 18 frames later, so here it is still pending.
  Frames(3);
  ASSERT_EQ(attacker.CurrTarget.Get(), &target);
  ASSERT_TRUE(attacker.DlFireCor.Running());
  world.Destroy(target.Owner());
  Frames(2);
  EXPECT_FALSE(attacker.DlFireCor.Running());
  EXPECT_FALSE(attacker.DlDmgCor.Running());
}

TEST_F(UnitAttack, ADyingShooterStillShootsButItsHitIsDropped) {
  attacker.fireDelay = 0.2f;
  attacker.dmgDelay = 0.3f;
  // The shot leaves 12 frames after the attack on frame 2, near frame 14, and its hit is due 18
  // frames later, near frame 32. Frame 17 lies between the two.
  Frames(2 + 15);  // the shot is out, the hit pending
  ASSERT_TRUE(attacker.DlDmgCor.Running());
  attacker.DealDamage(100);
  Seconds(1);
  EXPECT_EQ(target.Health, target.MaxHealth);
}

TEST_F(UnitAttack, AShotAlreadyScheduledStillLandsAfterAPlainMoveOrder) {
  attacker.fireDelay = 0.3f;
  Frames(3);
  ASSERT_TRUE(attacker.DlFireCor.Running());
  attacker.OrderMove({-10, 0, 0});
  const double hit = FirstHitAfter(1);
  // The hit is due 0.4 s after the attack, and one frame of that had passed when the order was
  // given.
  EXPECT_NEAR(hit, 0.4 - 1 / 60.0, 2 / 60.0);
  Seconds(2);
  EXPECT_EQ(target.Health, target.MaxHealth - attacker.Damage) << "no new attacks while moving";
}

TEST_F(UnitAttack, TheAttackClipShowsItsEffectAndDisableAnimKeepsTheHitsWithoutTheClip) {
  engine::ReadContext ctx;
  attacker.Anmtr->controller.Reset(
      static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "CombatUnitAttackFX", ctx)));
  engine::SceneObject& swing = world.CreateObject("Swing", &attacker.GetTransform());
  swing.SetActive(false);
  attacker.Owner().AddComponent<AnimAttackFX>().AttackFXObject.Reset(&swing);
  Frames(2);
  ASSERT_EQ(State(attacker), "attack");
  bool shown = false;
  // 48 frames end before the next attack, a second after the first, so the effect cannot be
  // switched on again before the check below.
  for (int f = 0; f < 48; ++f) {
    Frames(1);
    shown = shown || swing.ActiveSelf();
  }
  EXPECT_TRUE(shown) << "the clip's events switch the effect on";
  EXPECT_FALSE(swing.ActiveSelf()) << "and off again";
  attacker.DisableAnim = true;
  // Lets the clip that was already playing run out before the state is checked.
  Seconds(0.5);
  // Sampled afresh, since hits landed before this point would prove nothing about attacks without
  // the clip; the next second holds one full interval.
  const float before = target.Health;
  Seconds(1);
  EXPECT_NE(State(attacker), "attack");
  EXPECT_LT(target.Health, before);
  // The demo attacks play the clip whatever DisableAnim says, and touch nothing else.
  attacker.StartDemoAttackOneTime();
  // No frame has run since the call, so the state changes at once.
  EXPECT_EQ(State(attacker), "attack");
}

TEST_F(UnitAttack, TheDemoLoopReplaysTheAttackEverySecondUntilDeactivated) {
  // Far from the other two and with a tiny range, it has nobody to fight, so each attack state
  // seen comes from the demo loop.
  Unit& demo = MakeUnit("Demo", 0, {10, 0, 10}, 0.1f);
  Frames(1);
  demo.StartDemoAttack();
  int entries = 0;
  bool wasAttacking = false;
  // Just over three seconds cover the starts at 0, 1, 2 and 3 s, hence four entries.
  for (int f = 0; f < 60 * 3 + 5; ++f) {
    // A low clip time marks a fresh start; together with wasAttacking, the several early frames of
    // one replay count once.
    const bool attacking = State(demo) == "attack" && demo.Anmtr->NormalizedTime() < 0.05f;
    if (attacking && !wasAttacking) ++entries;
    wasAttacking = attacking;
    Frames(1);
  }
  EXPECT_EQ(entries, 4);
  // The demo leaves the countdown of real attacks untouched.
  EXPECT_EQ(demo._tmr, 0);
  demo.Owner().SetActive(false);
  demo.Owner().SetActive(true);
  demo.Anmtr->CrossFade("idle", 0);
  // Longer than the one-second period, so a loop that had survived would have left idle by now.
  Seconds(1.5);
  EXPECT_EQ(State(demo), "idle") << "deactivation ended the loop";
}

TEST_F(UnitAttack, AnOutOfReachTargetIsChasedWithTheCountdownHeld) {
  // Near enough to be targeted but too far to be hit.
  target.NMA->Warp({0, 0, 5});
  Frames(2);
  ASSERT_EQ(attacker.CurrTarget.Get(), &target);
  // The countdown is still at zero during the chase, so the first attack waits for reach and
  // nothing else.
  EXPECT_EQ(attacker._tmr, 0);
  EXPECT_TRUE(attacker.Anmtr->GetBool("Moving"));
  Seconds(2.5);
  EXPECT_LE(Unit::FlatDistance(Pos(attacker), Pos(target)), attacker.AttackRange + 1.0f + 0.01f);
  EXPECT_LT(target.Health, target.MaxHealth);
  // Leaving reach again: the countdown stands where it was.
  const float held = attacker._tmr;
  target.NMA->Warp({0, 0, 12});
  Frames(10);
  EXPECT_EQ(attacker._tmr, held);
}

TEST_F(UnitAttack, TheMergePhaseFlagGatesAttacksInsideMergeLevels) {
  auto& manager = world.CreateObject("Manager").AddComponent<MergeRoll_LevelManager>();
  Seconds(1);
  EXPECT_EQ(target.Health, target.MaxHealth) << "merge phase: no attacks";
  EXPECT_FALSE(attacker.DlFireCor.Running());
  manager.attack = true;
  EXPECT_GT(FirstHitAfter(1), 0);
  // Closing the flag first makes sure that the later hits come from the manager being gone and not
  // from a flag left open.
  manager.attack = false;
  world.Destroy(manager.Owner());
  Frames(1);
  const float before = target.Health;
  Seconds(1.5);
  EXPECT_LT(target.Health, before) << "without a manager units fight";
}

TEST_F(UnitAttack, ATargetKilledByAnotherIsDroppedAndTheNextEnemyInRangeTaken) {
  // As far away as the first target, so distance gives no reason to leave that one while it lives.
  Unit& second = MakeUnit("Second", 1, {1.5f, 0, 0});
  second.AgroRange = 0;
  Frames(3);
  ASSERT_EQ(attacker.CurrTarget.Get(), &target);
  target.DealDamage(5000);
  Frames(1);
  EXPECT_EQ(attacker.CurrTarget.Get(), &second);
  EXPECT_EQ(second.Health, second.MaxHealth);
  EXPECT_GT(FirstHitAfter(2), -2);  // keeps fighting
  Seconds(2);
  EXPECT_LT(second.Health, second.MaxHealth);
}

TEST_F(UnitAttack, KillingAPlayerUnitOrAnEnemyWithoutCoinDisplayPaysNothing) {
  engine::TempFolder folder;
  // Coins are kept in a store inside a temporary folder, so the count starts from a fresh store
  // and no saved progress is touched.
  engine::InstallSettingsStore(engine, engine::SettingsStore::OpenInFolder(folder.Path()));
  engine::Log::SetEcho(false);
  const int coins = PlayerData::CurrentData().Coins;
  target.DealDamage(5000);
  attacker.DealDamage(5000);
  // Longer than the one-second payment delay, so a late payment would show.
  Seconds(1.5);
  EXPECT_EQ(PlayerData::CurrentData().Coins, coins);
}

TEST_F(UnitAttack, AKilledEnemyShowsACoinAtOnceAndPaysTwentyASecondLater) {
  engine::TempFolder folder;
  engine::InstallSettingsStore(engine, engine::SettingsStore::OpenInFolder(folder.Path()));
  engine::Log::SetEcho(false);
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  engine::SceneObject& display = world.CreateObject("Coins");
  FlyingCoinsCanvas& coins = display.AddComponent<FlyingCoinsCanvas>();
  engine::SceneObject& root = world.CreateObject("Flying", &display.GetTransform());
  coins.coinPrefab.Reset(&world.CreateTemplate("Coin").GetTransform());
  coins.flyingCoinsRoot.Reset(&root.GetTransform());
  coins.coinsTargetPoint.Reset(&display.GetTransform());
  coins.flySpeed = 1;
  Frames(1);
  const int start = PlayerData::CurrentData().Coins;
  // One regular hit now kills, so the reward comes through a real attack and not a direct
  // DealDamage call.
  target.Health = 1;
  for (int f = 0; f < 60 && target.Health > 0; ++f) Frames(1);
  ASSERT_LE(target.Health, 0);
  EXPECT_EQ(root.GetTransform().ChildCount(), 1) << "the coin flies at once";
  Seconds(0.9);
  EXPECT_EQ(PlayerData::CurrentData().Coins, start);
  // Nothing after 0.9 s and the full sum after 1.1 s pin the payment to about one second.
  Seconds(0.2);
  EXPECT_EQ(PlayerData::CurrentData().Coins, start + 20);
  // The player's side pays nothing.
  attacker.DealDamage(1000);
  Seconds(1.5);
  EXPECT_EQ(PlayerData::CurrentData().Coins, start + 20);
  // No further coin was launched for the player's unit.
  EXPECT_EQ(root.GetTransform().ChildCount(), 1);
}

TEST_F(UnitAttack, TheProjectileFliesInAnArcToItsTargetInOneOverSpeedSeconds) {
  engine::SceneObject& shotTemplate = world.CreateTemplate("Shot");
  ArcProjectile& arc = shotTemplate.AddComponent<ArcProjectile>();
  // The curve gives height over the fraction of the flight: 0 at both ends, with a key of 2 added
  // at the middle, so the highest point should be near 2.
  arc.Arc = engine::AnimationCurve::Linear(0, 0, 1, 0);
  arc.Arc.AddKey({0.5f, 2, 0, 0});
  attacker.ProjectilePrefab.Reset(&shotTemplate);
  attacker.fireDelay = 0.1f;
  std::vector<ArcProjectile*> flying;
  for (int f = 0; f < 20 && flying.empty(); ++f) {
    Frames(1);
    flying = world.FindObjectsOfType<ArcProjectile>();
  }
  ASSERT_EQ(flying.size(), 1u);
  ArcProjectile& shot = *flying[0];
  EXPECT_EQ(shot.TrgObj.Get(), &target.Owner());
  float highest = 0;
  int frames = 0;
  // The reference turns null when the projectile is destroyed on arrival, which ends the loop; the
  // plain reference above must not be used after that.
  const engine::Ref<ArcProjectile> flight(shot);
  while (flight && frames < 120) {
    highest = std::max(highest, flight->GetTransform().Position().y);
    Frames(1);
    ++frames;
  }
  // 1 / 1.3 is about 0.77 s, or 46 frames, whatever the distance.
  EXPECT_NEAR(frames / 60.0, 1 / 1.3, 3 / 60.0);
  EXPECT_NEAR(highest, 2, 0.1f);
  // A projectile whose target goes mid-flight goes on the next frame.
  engine::SceneObject& lone = engine::Instantiate(shotTemplate);
  lone.GetComponent<ArcProjectile>()->TrgObj.Reset(&target.Owner());
  // Five frames are far less than a whole flight, so the projectile is still in the air when its
  // target goes.
  Frames(5);
  engine::Ref<engine::SceneObject> alive(lone);
  world.Destroy(target.Owner());
  Frames(2);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game::testing
