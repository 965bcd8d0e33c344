/*
 * Places units around one another and checks who ends up in a unit's list of known enemies as they
 * enter, stay, change lane, leave or die. The first tests set AgroRange to 0, which stops a unit
 * from engaging while its list still fills. The last test lets two units find each other and fight
 * by themselves.
 */
#include "tests/units/unit_world.h"

#include <algorithm>

namespace game::testing {
namespace {

class AgroTrigger : public UnitWorld {
 protected:
  // Looks the unit up by address among the list's references.
  static bool Knows(const Unit& u, const Unit& other) {
    return std::find(u.Targets.begin(), u.Targets.end(), &other) != u.Targets.end();
  }
};

TEST_F(AgroTrigger, EnemiesOfTheSameLaneAreAddedOnceFriendsAndOtherLanesNever) {
  Unit& me = MakeUnit("Me", 0, {0, 0, 0}, 4);
  me.AgroRange = 0;  // only listening
  Unit& enemy = MakeUnit("Enemy", 1, {2, 0, 0}, 0.1f);
  Unit& friendly = MakeUnit("Friend", 0, {-2, 0, 0}, 0.1f);
  Unit& otherLane = MakeUnit("OtherLane", 1, {0, 0, 2}, 0.1f);
  otherLane.CurrentLane = 1;
  Frames(5);
  EXPECT_TRUE(Knows(me, enemy));
  EXPECT_EQ(std::count(me.Targets.begin(), me.Targets.end(), &enemy), 1) << "stays are not added again";
  EXPECT_FALSE(Knows(me, friendly));
  EXPECT_FALSE(Knows(me, otherLane));
  // The lane changes to match while it stays inside: added on the next physics step.
  otherLane.CurrentLane = 0;
  Frames(2);
  EXPECT_TRUE(Knows(me, otherLane));
  // The total also rules out a duplicate and the friendly unit.
  EXPECT_EQ(me.Targets.size(), 2u);
}

TEST_F(AgroTrigger, AnEnemyThatLeavesIsRemovedEvenWhenItsLaneNoLongerMatches) {
  Unit& me = MakeUnit("Me", 0, {0, 0, 0}, 4);
  me.AgroRange = 0;
  Unit& enemy = MakeUnit("Enemy", 1, {2, 0, 0}, 0.1f);
  Unit& stayer = MakeUnit("Stayer", 1, {-2, 0, 0}, 0.1f);
  Frames(3);
  ASSERT_TRUE(Knows(me, enemy));
  // The lane changes before the warp, so the enemy leaves while it would no longer be accepted; a
  // removal that tested the lane first would keep it in the list.
  enemy.CurrentLane = 3;
  enemy.NMA->Warp({12, 0, 0});
  Frames(3);
  EXPECT_FALSE(Knows(me, enemy));
  EXPECT_TRUE(Knows(me, stayer));
  // A dead enemy is left for the unit to drop itself.
  stayer.DealDamage(1000);
  Frames(1);
  EXPECT_FALSE(Knows(me, stayer)) << "the unit's own clean-up drops it";
}

TEST_F(AgroTrigger, TwoUnitsWalkIntoEachOthersRangeAndFightToTheEnd) {
  Unit& a = MakeUnit("A", 0, {-10, 0, 0});
  Unit& b = MakeUnit("B", 1, {10, 0, 0});
  // A has 10 health and falls to two hits of 5, while B's 20 would take five hits of 4, so the
  // winner does not hang on who strikes first.
  b.Health = b.MaxHealth = 20;
  b.Damage = 5;
  a.OrderMoveAttack({10, 0, 0});
  b.OrderMoveAttack({-10, 0, 0});
  Seconds(10);
  EXPECT_LE(a.Health, 0);
  EXPECT_GT(b.Health, 0);
  EXPECT_FALSE(a.Owner().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
