#include "modes/squad/squad_point.h"

#include "modes/squad/squad_unit_point.h"
#include "modes/squad/transfer_squad_leader.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "tests/modes/squad/squad_world.h"

#include <cmath>
#include <vector>

namespace game::testing {
namespace {

class SquadTest : public SquadWorld {
 protected:
  // The frame (counted from now, the first is 1) in which each helper first has a live unit
  // again, within `limit` frames; -1 for none.
  std::vector<int> ReturnFrames(SquadPoint& squad, int limit) {
    std::vector<int> at(squad.Helpers.size(), -1);
    std::vector<Unit*> before;
    for (const auto& h : squad.Helpers) before.push_back(h->UnitAlive() ? UnitOf(*h) : nullptr);
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      for (size_t i = 0; i < at.size(); ++i)
        if (at[i] < 0 && squad.Helpers[i]->UnitAlive() && UnitOf(*squad.Helpers[i]) != before[i]) at[i] = f;
    }
    return at;
  }
};

TEST_F(SquadTest, FourHelpersOverEightSecondsComeBackAfterTwoFourSixAndAtZero) {
  SquadPoint& squad = Squad(4, 8);
  // Nobody stands yet, so the first frame starts a wave; 60 frames a second.
  std::vector<int> back = ReturnFrames(squad, 480);
  EXPECT_EQ(back, (std::vector<int>{121, 241, 361, 480}));
  for (const auto& helper : squad.Helpers) EXPECT_FLOAT_EQ(helper->RespawnInterval, 2.f * static_cast<float>(&helper - &squad.Helpers[0] + 1));
  // The wave was reset at zero; everyone stands, so the next frame holds the full countdown.
  Frames(1);
  EXPECT_NEAR(squad._rspwn, 8, 1e-9);
  EXPECT_EQ(squad.Spawned, (std::vector<bool>(4, false)));
}

TEST_F(SquadTest, AHelperDyingWhileTheSquadIsCompleteStartsAFullWave) {
  SquadPoint& squad = Squad(4, 8);
  engine::SceneObject& cd = world.CreateObject("CD");
  engine::SceneObject& nocd = world.CreateObject("NOCD");
  squad.CDGroup.Reset(&cd);
  squad.NOCDGroup.Reset(&nocd);
  squad.CDText.Reset(&cd.AddComponent<engine::Label>());
  squad.CDFillImg.Reset(&cd.AddComponent<engine::Image>());
  Frames(481);
  EXPECT_FALSE(cd.ActiveSelf());
  EXPECT_TRUE(nocd.ActiveSelf());
  Unit& first = *UnitOf(*squad.Helpers[2]);
  Kill(first);
  Frames(1);
  EXPECT_TRUE(cd.ActiveSelf());
  EXPECT_FALSE(nocd.ActiveSelf());
  EXPECT_NEAR(squad._rspwn, 8 - 1. / 60, 1e-6);
  EXPECT_EQ(squad.CDText->text, "8");
  EXPECT_NEAR(squad.CDFillImg->FillAmount(), 1.f / 480, 1e-5);
  // Helper 2 is due after more than 6 seconds of the wave, the others are still there.
  std::vector<int> back = ReturnFrames(squad, 400);
  EXPECT_EQ(back[2], 360);  // frame 361 of the wave
  EXPECT_NE(UnitOf(*squad.Helpers[2]), &first);
  EXPECT_EQ(squad.CDText->text, "2");
}

TEST_F(SquadTest, LeaderGoesFirstHelpersFollowAndAKilledLeaderWalksBackBeforeItIsSentAgain) {
  SquadPoint& squad = Squad(2, 4, true);
  Frames(300);
  Unit& leader = *UnitOf(*squad.Leader);
  ASSERT_TRUE(squad.Leader->ReadyToMove());
  for (const auto& h : squad.Helpers) ASSERT_TRUE(h->ReadyToMove());
  manager->TimeToAttackPhase = 0;
  Frames(1);
  ASSERT_TRUE(manager->AttackPhase);
  // The leader is sent in the frame the attack phase is seen, the helpers a frame later.
  EXPECT_EQ(leader.MoveType, 2);
  EXPECT_EQ(UnitOf(*squad.Helpers[0])->MoveType, 0);
  Frames(1);
  for (const auto& h : squad.Helpers) EXPECT_EQ(UnitOf(*h)->MoveType, 2);
  EXPECT_EQ(leader.MovePoint, vec3(0, 0, 15));

  Frames(30);
  Kill(leader);
  Frames(1);
  Unit& next = *UnitOf(*squad.Leader);
  ASSERT_NE(&next, &leader);
  EXPECT_EQ(next.MoveType, 1);
  EXPECT_NEAR(glm::distance(Pos(next), vec3(0, 0, -8)), 0, 0.2f);
  // Back at its post it waits while the helpers are out.
  Frames(60);
  EXPECT_TRUE(squad.Leader->ReadyToMove());
  EXPECT_EQ(next.MoveType, 0);
}

TEST_F(SquadTest, LetGoVariants) {
  SquadPoint& squad = Squad(2, 2);
  SquadUnitPoint& replaced = *squad.Helpers[0];  // a new unit as soon as the old one is sent
  replaced.CreateNewInsteadRevive = true;
  SquadUnitPoint& awaited = *squad.Helpers[1];  // a new unit once the old one is dead
  awaited.CreateNewInsteadRevive = true;
  awaited.AwaitDeathToRespawn = true;
  Frames(200);
  Unit& sentFirst = *UnitOf(replaced);
  Unit& sentSecond = *UnitOf(awaited);
  manager->TimeToAttackPhase = 0;
  Frames(1);
  EXPECT_EQ(sentFirst.MoveType, 2);
  EXPECT_EQ(UnitOf(replaced), nullptr);
  EXPECT_EQ(UnitOf(awaited), &sentSecond);
  // The let-go unit fights on while the wave brings a new one.
  Frames(70);
  ASSERT_NE(UnitOf(replaced), nullptr);
  EXPECT_NE(UnitOf(replaced), &sentFirst);
  EXPECT_GT(sentFirst.Health, 0);
  EXPECT_EQ(sentFirst.MoveType, 2);

  // The awaited slot lets go only of a dead unit, whose body then goes for good.
  engine::Ref<Unit> body(&sentSecond);
  Kill(sentSecond);
  Frames(1);
  EXPECT_NE(UnitOf(awaited), &sentSecond);
  Seconds(1.5);
  EXPECT_FALSE(body);
}

TEST_F(SquadTest, LetGoBodiesDoNotPileUpOverManyWaves) {
  SquadPoint& squad = Squad(3, 1, true);
  Frames(120);
  for (int wave = 0; wave < 20; ++wave) {
    for (const auto& h : squad.Helpers)
      if (Unit* u = UnitOf(*h)) Kill(*u);
    Kill(*UnitOf(*squad.Leader));
    Seconds(2);
  }
  EXPECT_EQ(world.FindObjectsOfType<Unit>().size(), 4u);
  Seconds(2);
  size_t all = 0;
  for (const engine::Transform* root : world.ActiveScene().Roots()) all += root->Owner().Name().starts_with("Soldier") ? 1 : 0;
  EXPECT_EQ(all, 4u);
}

TEST_F(SquadTest, AnInactiveSlotNeitherHoldsBackNorGoesButIsRefilledInAWave) {
  SquadPoint& squad = Squad(2, 2);
  SquadUnitPoint& hidden = *squad.Helpers[0];
  SquadUnitPoint& shown = *squad.Helpers[1];
  hidden.Owner().SetActive(false);
  // The first wave, for the active helper, fills the inactive slot on the way (its share is
  // the first second).
  Frames(200);
  ASSERT_TRUE(hidden.UnitAlive());
  ASSERT_TRUE(shown.UnitAlive());
  Unit& first = *UnitOf(hidden);
  Kill(first);
  Frames(1);
  EXPECT_NEAR(squad._rspwn, 2, 1e-9);  // no wave for it
  manager->TimeToAttackPhase = 0;
  Frames(2);
  EXPECT_EQ(UnitOf(shown)->MoveType, 2);
  // A wave of the active helper refills it too, and its new unit stays home.
  Kill(*UnitOf(shown));
  Frames(65);
  ASSERT_TRUE(hidden.UnitAlive());
  EXPECT_NE(UnitOf(hidden), &first);
  EXPECT_NE(UnitOf(hidden)->MoveType, 2);
}

TEST_F(SquadTest, TransferredLeaderIsManagedByBothSquads) {
  SquadPoint& from = Squad(0, 2, true);
  SquadPoint& to = Squad(0, 2, true);
  Unit& placed = MakeUnit("Hero", 0, {0, 0, -8});
  from.Leader->MyUnit.Reset(&placed);
  world.CreateObject("Transfer").AddComponent<TransferSquadLeader>();
  auto* transfer = world.FindObjectOfType<TransferSquadLeader>();
  transfer->From.Reset(&from);
  transfer->To.Reset(&to);
  Frames(1);
  EXPECT_EQ(UnitOf(*to.Leader), &placed);
  EXPECT_EQ(UnitOf(*from.Leader), &placed);
}

TEST_F(SquadTest, DisablingTheSquadHidesItsWaitingHelpersOnly) {
  SquadPoint& squad = Squad(2, 2, true);
  Frames(200);
  UnitOf(*squad.Helpers[0])->OrderMoveAttack({0, 0, 15});
  squad.SetEnabled(false);
  EXPECT_TRUE(UnitOf(*squad.Helpers[0])->Owner().ActiveSelf());
  EXPECT_FALSE(UnitOf(*squad.Helpers[1])->Owner().ActiveSelf());
  EXPECT_TRUE(UnitOf(*squad.Leader)->Owner().ActiveSelf());
  // A hit already on its way to a hidden helper lands on nothing.
  engine::LogCapture log;
  Unit& hidden = *UnitOf(*squad.Helpers[1]);
  hidden.DealDamage(1000);
  EXPECT_FLOAT_EQ(hidden.Health, hidden.MaxHealth);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SquadTest, AZeroIntervalRespawnsAtOnceAndShowsAFullBar) {
  SquadPoint& squad = Squad(2, 0);
  squad.CDFillImg.Reset(&world.CreateObject("Fill").AddComponent<engine::Image>());
  Frames(1);
  EXPECT_TRUE(squad.Helpers[0]->UnitAlive());
  EXPECT_TRUE(squad.Helpers[1]->UnitAlive());
  EXPECT_FLOAT_EQ(squad.CDFillImg->FillAmount(), 1);
  EXPECT_FLOAT_EQ(squad.RespawnProgress(), 1);
  EXPECT_FLOAT_EQ(squad.Helpers[0]->RespawnProgress(), 1);
  EXPECT_FALSE(std::isnan(squad.Helpers[0]->RespawnProgress()));
}

TEST_F(SquadTest, SpawnPutsTheUnitAtItsSpawnPointFacingTheSlotAndSendsItToThePost) {
  SquadUnitPoint& slot = Slot("Slot", {4, 0, 4});
  slot.MyUnitSpawnPos->SetPosition({-4, 0, 0});
  slot.MyUnitMoveAfterSpawnPos->SetEulerAngles({0, 90, 0});
  slot.GetTransform().SetEulerAngles({0, 180, 0});
  engine::SceneObject& group = world.CreateObject("Group");
  slot.CDGroup.Reset(&group);
  slot.Spawn();
  Unit& u = *UnitOf(slot);
  EXPECT_EQ(u.Health, u.MaxHealth);
  EXPECT_NEAR(glm::distance(Pos(u), vec3(-4, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(u.GetTransform().Forward(), vec3(0, 0, -1)), 0, 1e-4f);
  EXPECT_EQ(u.MoveType, 1);
  EXPECT_EQ(u.MovePoint, vec3(4, 0, 4));
  EXPECT_NEAR(glm::distance(u.RotateDirection, vec3(1, 0, 0)), 0, 1e-4f);
  EXPECT_FALSE(group.ActiveSelf());
  // A destroyed unit counts as not alive.
  world.Destroy(u.Owner());
  Frames(1);
  EXPECT_FALSE(slot.UnitAlive());
}

}  // namespace
}  // namespace game::testing
