/*
 * Checks the tornado ability from the moment it is learned: cooldown, cast, damage to units
 * inside, and what the hero's death does to it. TornadoCast runs the timers and switches the
 * tornado object on and off, while TornadoTrigger keeps the list of units in contact and hurts
 * them in ticks. Some tests let physics fill that list; others call OnTriggerEnter themselves on
 * units standing far outside the sphere, so that contact is under the test's control. Frame counts
 * assume 60 frames a second.
 */
#include "modes/squad/activate_tornado.h"
#include "modes/squad/tornado_cast.h"
#include "modes/squad/tornado_trigger.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "tests/modes/squad/squad_world.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

// A hero of team 0 with its tornado (a trigger sphere of radius 3 around it), its widget with
// a label and a fill, and a spin object. Cooldown 3 s, casts of 1 s.
class TornadoTest : public SquadWorld {
 protected:
  TornadoTest() {
    hero = &MakeUnit("Hero", 0, {0, 0, 0}, 1);
    hero->MaxHealth = hero->Health = 100;
    engine::SceneObject& tornado = world.CreateObject("Tornado", &hero->GetTransform());
    auto& sphere = tornado.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 3;
    trigger = &tornado.AddComponent<TornadoTrigger>();
    trigger->Owner.Reset(hero);
    trigger->Damage = 1;
    engine::SceneObject& widget = world.CreateObject("Widget");
    engine::SceneObject& label = world.CreateObject("CD", &widget.GetTransform());
    engine::SceneObject& spin = world.CreateObject("Spin", &hero->GetTransform());
    cast = &world.CreateObject("Cast").AddComponent<TornadoCast>();
    cast->Hero.Reset(hero);
    cast->Interval = 3;
    cast->Length = 1;
    cast->TornadoObject.Reset(&tornado);
    cast->TornadoWidget.Reset(&widget);
    cast->CDText.Reset(&label.AddComponent<engine::Label>());
    cast->CDFillImg.Reset(&widget.AddComponent<engine::Image>());
    cast->SpinObject.Reset(&spin);
    // Hidden last, once its parts are wired; the cast is what shows it.
    tornado.SetActive(false);
  }

  void Learn() { world.CreateObject("Button").AddComponent<ActivateTornado>().ClickOnActivateTornado(); }
  bool LabelShown() const { return cast->CDText->Owner().ActiveSelf(); }
  bool TornadoShown() const { return cast->TornadoObject->ActiveSelf(); }

  Unit* hero = nullptr;
  TornadoTrigger* trigger = nullptr;
  TornadoCast* cast = nullptr;
};

// The bar and label are drawn before the frame's time is taken off, so the first frame shows a
// full 3 while _cd is already 3 - 1/60. The cooldown takes 180 frames, and frame 181 is the first
// to find it spent and hide the label. The cast then waits for a target with no time limit.
TEST_F(TornadoTest, CooldownLabelAndFillOverACycle) {
  Frames(30);
  EXPECT_FALSE(cast->TornadoWidget->ActiveSelf());
  EXPECT_FLOAT_EQ(cast->_cd, 3);  // held until learned
  Learn();
  Frames(1);
  EXPECT_TRUE(cast->TornadoWidget->ActiveSelf());
  EXPECT_EQ(cast->CDText->text, "3");
  EXPECT_FLOAT_EQ(cast->CDFillImg->FillAmount(), 1);
  EXPECT_FLOAT_EQ(cast->_cd, 3 - 1.f / 60);
  // No target: the cooldown runs out and the label hides while the cast waits.
  Frames(179);
  Frames(1);
  EXPECT_FALSE(LabelShown());
  EXPECT_FALSE(cast->active);
  Frames(30);
  EXPECT_FALSE(cast->active);
  // The first frame with a target starts the cast.
  Unit& enemy = MakeUnit("Enemy", 1, {10, 0, 10}, 1);
  hero->CurrTarget.Reset(&enemy);
  Frames(1);
  EXPECT_TRUE(cast->active);
  EXPECT_TRUE(TornadoShown());
  EXPECT_TRUE(hero->DisableAnim);
  EXPECT_EQ(State(*hero), "spin");
  Frames(1);
  EXPECT_FLOAT_EQ(cast->CDFillImg->FillAmount(), 0);
  EXPECT_FALSE(LabelShown());
  EXPECT_NE(cast->SpinObject->GetTransform().LocalRotation(), engine::Identity());
  // The cast ends after its second: the label counts down from the interval again.
  Frames(59);
  EXPECT_FALSE(cast->active);
  EXPECT_FALSE(TornadoShown());
  EXPECT_FALSE(hero->DisableAnim);
  EXPECT_EQ(cast->SpinObject->GetTransform().LocalRotation(), engine::Identity());
  Frames(1);
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(cast->CDText->text, "3");
  EXPECT_FLOAT_EQ(cast->CDFillImg->FillAmount(), 1);
}

TEST_F(TornadoTest, WhoIsHurtByTeam) {
  // With an owner of team 0, units of any other team here are hurt. Without an owner the team
  // comparison is gone and only team 1 is hurt, which is why team 2 changes between the two halves
  // of the table.
  struct Case {
    bool withOwner;
    int team;
    bool hurt;
  } cases[] = {{true, 0, false}, {true, 1, true}, {true, 2, true}, {false, 0, false}, {false, 1, true}, {false, 2, false}};
  int n = 0;
  for (const Case& c : cases) {
    Unit& u = MakeUnit("U" + std::to_string(n++), c.team, {15, 0, 15}, 1);
    trigger->Owner.Reset(c.withOwner ? hero : nullptr);
    // Emptied for each case, so the size below counts this unit alone.
    trigger->UnitsInContact.clear();
    trigger->OnTriggerEnter(*u.Cldr);
    trigger->OnTriggerEnter(*u.Cldr);  // listed once
    EXPECT_EQ(trigger->UnitsInContact.size(), c.hurt ? 1u : 0u) << c.withOwner << " team " << c.team;
  }
  trigger->OnTriggerEnter(*trigger->GetComponent<engine::SphereCollider>());  // no unit there
  EXPECT_LE(trigger->UnitsInContact.size(), 1u);
}

// Ticks are 30 frames apart and take 1 health each: 2 becomes 1 at once, then 0 half a second
// later. The dead unit is still listed after the tick that killed it and is removed by the next
// one.
TEST_F(TornadoTest, TwoHealthDiesAtTheSecondTickAndIsDroppedAtTheThird) {
  Unit& victim = MakeUnit("Victim", 1, {15, 0, 15}, 1);
  victim.MaxHealth = 2;
  // Checked after a frame because the tick counts below rely on the victim starting with exactly 2
  // health.
  Frames(1);
  ASSERT_FLOAT_EQ(victim.Health, 2);
  cast->TornadoObject->SetActive(true);
  trigger->OnTriggerEnter(*victim.Cldr);
  Frames(1);  // the first tick comes at once
  EXPECT_FLOAT_EQ(victim.Health, 1);
  Frames(29);
  EXPECT_FLOAT_EQ(victim.Health, 1);
  Frames(1);
  EXPECT_LE(victim.Health, 0);
  EXPECT_EQ(trigger->UnitsInContact.size(), 1u);
  Frames(30);
  EXPECT_TRUE(trigger->UnitsInContact.empty());
  // A unit deactivated inside left without a leave event: it is dropped, not hurt.
  Unit& hidden = MakeUnit("Hidden", 1, {15, 0, 15}, 1);
  Frames(1);
  trigger->OnTriggerEnter(*hidden.Cldr);
  hidden.Owner().SetActive(false);
  // Thirty frames span a full tick interval, so a tick falls in them whatever the timer's phase.
  Frames(30);
  EXPECT_TRUE(trigger->UnitsInContact.empty());
  EXPECT_FLOAT_EQ(hidden.Health, hidden.MaxHealth);
}

TEST_F(TornadoTest, AHeroKilledMidCastFreezesTheCastUntilItLivesAgain) {
  Learn();
  Unit& enemy = MakeUnit("Enemy", 1, {10, 0, 10}, 1);
  hero->CurrTarget.Reset(&enemy);
  // 180 frames of cooldown, then the frame that starts the cast.
  Frames(181);
  ASSERT_TRUE(cast->active);
  Frames(20);
  const float left = cast->_lng;
  hero->DealDamage(1000);
  Frames(1);
  EXPECT_FALSE(TornadoShown());
  EXPECT_FALSE(cast->TornadoWidget->ActiveSelf());
  // Two seconds, twice the cast's length, so a timer still running would have ended the cast. The
  // hero's animation stays disabled too, since the cast is paused and not over.
  Frames(120);
  EXPECT_TRUE(cast->active);
  EXPECT_FLOAT_EQ(cast->_lng, left);
  EXPECT_TRUE(hero->DisableAnim);
  hero->Respawn();
  Frames(1);
  EXPECT_TRUE(cast->TornadoWidget->ActiveSelf());
  EXPECT_LT(cast->_lng, left);
  // A destroyed hero counts as dead.
  world.Destroy(hero->Owner());
  Frames(2);
  EXPECT_FALSE(cast->TornadoWidget->ActiveSelf());
}

// Both units start 1.5 from the hero, inside the radius of 3, with speed 0 so they hold their
// places. Ending a cast must empty the contact list; a leftover entry would let the next cast hurt
// a unit that is by then 15 away.
TEST_F(TornadoTest, AUnitThatWalkedAwayAfterACastIsNotHurtByTheNext) {
  Learn();
  Unit& stays = MakeUnit("Stays", 1, {1.5f, 0, 0}, 1);
  Unit& leaves = MakeUnit("Leaves", 1, {-1.5f, 0, 0}, 1);
  stays.MaxHealth = stays.Health = 100;
  leaves.MaxHealth = leaves.Health = 100;
  stays.Speed = leaves.Speed = 0;
  hero->SetEnabled(false);  // keeps its target
  hero->CurrTarget.Reset(&stays);
  Frames(181);
  ASSERT_TRUE(cast->active);
  Frames(30);
  ASSERT_LT(leaves.Health, 100);
  ASSERT_LT(stays.Health, 100);
  // Together with the 30 frames before, this passes the 60 frames of the cast.
  Frames(40);
  ASSERT_FALSE(cast->active);
  EXPECT_TRUE(trigger->UnitsInContact.empty());
  leaves.WarpTo({-15, 0, 0});
  leaves.GetTransform().SetPosition({-15, 0, 0});
  const float leftWith = leaves.Health;
  const float stayedWith = stays.Health;
  // About 10 frames of the new cooldown have already run, so the next cast starts some 170 frames
  // in and is still going at frame 200.
  Frames(200);
  ASSERT_TRUE(cast->active);
  EXPECT_FLOAT_EQ(leaves.Health, leftWith);
  EXPECT_LT(stays.Health, stayedWith);
}

// Progress is a share of the interval, and 0 divided by 0 would give NaN, which EXPECT_FLOAT_EQ
// rejects. The bar must read exactly 0.
TEST_F(TornadoTest, AZeroIntervalShowsAnEmptyBar) {
  cast->Interval = 0;
  Learn();
  Frames(2);
  EXPECT_FLOAT_EQ(cast->CDFillImg->FillAmount(), 0);
  EXPECT_FLOAT_EQ(cast->CurrentCDProgress(), 0);
}

}  // namespace
}  // namespace game::testing
