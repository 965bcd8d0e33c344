/*
 * Drives a UnitOnPath over a baked mesh and reads back its point index _pid, its position and its
 * "Moving" flag. MakePathUnit turns an ordinary unit of the shared fixture into a path walker,
 * after which the tests run whole frames and look at the result. One part works without frames: it
 * plans a leg by hand, marks the plan invalid and steps the unit directly.
 */
#include "tests/units/unit_world.h"
#include "units/unit_on_path.h"

namespace game::testing {
namespace {

// A path unit built like MakeUnit's, walking a given chain of points.
class PathUnit : public UnitWorld {
 protected:
  UnitOnPath& MakePathUnit(vec3 at, std::vector<vec3> points, bool engage) {
    Unit& plain = MakeUnit("Walker", 0, at);
    engine::SceneObject& o = plain.Owner();
    UnitOnPath& u = o.AddComponent<UnitOnPath>();
    u.Cldr = plain.Cldr;
    u.NMA = plain.NMA;
    u.Anmtr = plain.Anmtr;
    u.Health = u.MaxHealth = 10;
    u.Speed = 4;
    u.AgroRange = 6;
    u.AttackRange = 0.5f;
    u.AttackInterval = 1;
    u.Damage = 4;
    u.Engage = engage;
    u.MyPath->Points = std::move(points);
    // The aggro child was made for the plain unit and named after it, so it has to be pointed at
    // the new component before the old one is destroyed.
    o.GetTransform().Find("WalkerAggro")->Owner().GetComponent<UnitAgroTrigger>()->MyUnit.Reset(&u);
    // Removes just the Unit component; the object stays and now carries the UnitOnPath that is
    // returned.
    world.DestroyNow(plain);
    return u;
  }
};

TEST_F(PathUnit, WalksEveryLegAndStandsAtTheLastPoint) {
  // The box lies across the straight line from z = -5 to z = 5, so the first leg has to bend round
  // it.
  Bake({engine::testing::BoxAt({0, 1, 0}, {12, 2, 1})});
  UnitOnPath& u = MakePathUnit({0, 0, -5}, {{0, 0, 5}, {8, 0, 5}}, false);
  Seconds(2);
  EXPECT_TRUE(u.Anmtr->GetBool("Moving"));
  Seconds(8);
  EXPECT_LT(Unit::FlatDistance(Pos(u), {8, 0, 5}), 0.25f);
  EXPECT_EQ(u._pid, 2);
  EXPECT_FALSE(u.Anmtr->GetBool("Moving"));
}

TEST_F(PathUnit, AnUnreachablePointIsSkippedAndAPartialLegWalkedToItsEnd) {
  // The mesh ends near x = 20: (35, 0, 0) plans partially, to the edge, and that counts as reached.
  UnitOnPath& u = MakePathUnit({0, 0, 0}, {{35, 0, 0}, {0, 0, 5}}, false);
  // About 20 units at speed 4 take 5 s; the cap of 600 frames is 10 s, so a unit that gets stuck
  // fails the test instead of hanging it.
  for (int f = 0; f < 600 && u._pid == 0; ++f) Frames(1);
  EXPECT_EQ(u._pid, 1);
  EXPECT_GT(Pos(u).x, 18.5f) << "the partial leg was walked to its end";
  Seconds(6);
  EXPECT_EQ(u._pid, 2);
  EXPECT_LT(Unit::FlatDistance(Pos(u), {0, 0, 5}), 0.25f);
  // A leg that cannot be planned at all is skipped at once.
  UnitOnPath& stray = MakePathUnit({0, 0, 0}, {{0, 0, 3}}, false);
  stray.NMA->SetEnabled(false);  // off the crowd: its plans are invalid
  stray.NMA->SetEnabled(true);
  stray.MakeAPath({0, 0, 3});
  ASSERT_TRUE(stray.PendingPath);
  // The status is forced so that the skip does not depend on what the planner answers.
  stray.PendingPath->status = engine::NavPathStatus::Invalid;
  stray.MoveAlongPath();
  EXPECT_EQ(stray._pid, 1);
  EXPECT_FALSE(stray.LastPath);
}

TEST_F(PathUnit, EngagedUnitsStopToFightAndResumeTheirLegOthersWalkOn) {
  for (bool engage : {true, false}) {
    UnitOnPath& u = MakePathUnit({-10, 0, 0}, {{10, 0, 0}}, engage);
    Unit& enemy = MakeUnit("Enemy", 1, {0, 0, 1.5f});
    enemy.AgroRange = 0;
    Seconds(3);
    EXPECT_EQ(u.CurrTarget.Get(), &enemy);
    if (engage) {
      EXPECT_LT(Unit::FlatDistance(Pos(u), Pos(enemy)), 2.1f) << "it stopped to fight";
      // With 4 damage against 10 health the enemy falls at the third hit, and hits come about one
      // second apart.
      Seconds(4);
      EXPECT_LE(enemy.Health, 0);
      Seconds(6);
    } else {
      // Walking on without a stop, 20 units at speed 4 take 5 s of the 6 s run so far.
      Seconds(3);
      EXPECT_EQ(enemy.Health, enemy.MaxHealth);
    }
    EXPECT_LT(Unit::FlatDistance(Pos(u), {10, 0, 0}), 0.25f) << "engage " << engage;
    world.DestroyNow(u.Owner());
    world.DestroyNow(enemy.Owner());
  }
}

TEST_F(PathUnit, WithoutAPathItStandsAndFromUnitSharesTheRecord) {
  UnitOnPath& u = MakePathUnit({0, 0, 0}, {{5, 0, 0}}, false);
  UnitOnPath& copy = MakePathUnit({0, 0, 3}, {}, false);
  copy.MyPath = nullptr;
  Seconds(0.5);
  EXPECT_FALSE(copy.Anmtr->GetBool("Moving"));
  EXPECT_LT(glm::distance(Pos(copy), vec3(0, 0, 3)), 0.001f);
  u.team = 1;
  copy.FromUnit(u);
  EXPECT_EQ(copy.MyPath, u.MyPath);
  EXPECT_EQ(copy._pid, u._pid);
  EXPECT_EQ(copy.team, 1);
}

}  // namespace
}  // namespace game::testing
