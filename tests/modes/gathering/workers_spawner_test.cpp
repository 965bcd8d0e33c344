/*
 * Checks what a worker spawner charges, where its workers appear and which mine they head for, and
 * that a companion component buys two workers on a schedule. The tests call SpawnNewGoldMineWorker
 * directly or let WorkersSpawnerAuto do so, then look up the workers in the world and read the
 * coins from the shared player data, which starts at 100 here. Spawning depends on the list of
 * mines; hiding the mine buttons is a separate duty that the spawner does on its own frames.
 */
#include "modes/gathering/workers_spawner.h"

#include "modes/gathering/mine_buttons_anim_controller.h"
#include "modes/gathering/workers_spawner_auto.h"
#include "platform/app/random.h"
#include "platform/input/input_service.h"
#include "tests/modes/gathering/gathering_world.h"

#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// A spawner at (10, 0, 5), turned to face -X, with a worker template and two mine points.
class Spawner : public GatheringWorld {
 protected:
  Spawner() {
    engine::SceneObject& o = world.CreateObject("Spawner");
    o.GetTransform().SetPosition({10, 0, 5});
    o.GetTransform().SetEulerAngles({0, 270, 0});
    spawner = &o.AddComponent<WorkersSpawner>();
    spawner->workerPrefab.Reset(&BuildWorker(world.CreateTemplate("Worker")));
    spawner->townHall.Reset(hall);
    // The mines differ only in z, so a worker's z alone tells which one it drew.
    for (const vec3 at : {vec3(-10, 0, -10), vec3(-10, 0, 10)}) {
      engine::SceneObject& mine = world.CreateObject("Mine");
      mine.GetTransform().SetPosition(at);
      spawner->goldMineTransforms.emplace_back(&mine.GetTransform());
    }
  }

  std::vector<PlayerAssistDummy*> Workers() const { return world.FindObjectsOfType<PlayerAssistDummy>(); }

  WorkersSpawner* spawner = nullptr;
};

TEST_F(Spawner, APlayersWorkerCostsFiveCoinsEvenWhenThereAreFewer) {
  // The price is taken without a look at the balance: 3 - 5 = -2.
  PlayerData::CurrentData().Coins = 3;
  spawner->SpawnNewGoldMineWorker();
  EXPECT_EQ(Coins(), -2);
  ASSERT_EQ(Workers().size(), 1u);
  PlayerAssistDummy& w = *Workers()[0];
  // The worker takes over the spawner's position and heading but stands free in the scene, not
  // under the spawner.
  EXPECT_EQ(w.Owner().GetTransform().Parent(), nullptr);
  EXPECT_LT(glm::distance(w.GetTransform().Position(), vec3(10, 0, 5)), 1e-4f);
  EXPECT_NEAR(w.GetTransform().EulerAngles().y, 270, 0.01f);
  EXPECT_TRUE(w.isPlayerTeam);
  EXPECT_EQ(w.townHall.Get(), hall);
  EXPECT_TRUE(w.minePoint == vec3(-10, 0, -10) || w.minePoint == vec3(-10, 0, 10));
  EXPECT_EQ(w.movementTarget, w.minePoint);
  EXPECT_FALSE(w.onDestinationReachedAction);
  // The agent being switched off is the sign of arrival, after which the worker should stand at
  // its mine.
  EXPECT_TRUE(RunUntil([&] { return !w.agent->Enabled(); }));
  EXPECT_LT(glm::distance(w.GetTransform().Position(), w.minePoint), 0.1f);
}

TEST_F(Spawner, AnEnemySpawnerChargesNothingAndItsWorkersPayNothing) {
  spawner->isPlayerTeam = false;
  spawner->SpawnNewGoldMineWorker();
  EXPECT_EQ(Coins(), 100);
  ASSERT_EQ(Workers().size(), 1u);
  EXPECT_FALSE(Workers()[0]->isPlayerTeam);
}

TEST_F(Spawner, EachWorkerDrawsItsOwnMine) {
  // A fixed seed makes the draws repeat from run to run. Twelve draws leave room for both mines to
  // turn up.
  engine::Random::Seed(7);
  for (int i = 0; i < 12; ++i) spawner->SpawnNewGoldMineWorker();
  std::set<float> mines;
  for (const PlayerAssistDummy* w : Workers()) mines.insert(w->minePoint.z);
  EXPECT_EQ(mines, (std::set<float>{-10, 10}));
  EXPECT_EQ(Coins(), 100 - 12 * 5);
}

TEST_F(Spawner, WithNoMineItSpawnsNothingAndChargesNothing) {
  spawner->goldMineTransforms.clear();
  engine::LogCapture log;
  spawner->SpawnNewGoldMineWorker();
  EXPECT_TRUE(Workers().empty());
  EXPECT_EQ(Coins(), 100);
  ASSERT_EQ(log.Errors().size(), 1u);
  // The error has to name the empty list, so that whoever set up the scene can find it.
  EXPECT_NE(log.Errors()[0].find("goldMineTransforms"), std::string::npos);
}

TEST_F(Spawner, ReleasingQHidesTheMineButtonsWhenThereAreAny) {
  engine::InputService& input = engine::InstallInput(engine);
  Frames(1);  // without buttons the key is not even read
  auto& anim = world.CreateObject("MineButtons").AddComponent<engine::AnimationController>();
  anim.controller.Reset(Controller("MineButtons"));
  auto& buttons = anim.Owner().AddComponent<MineButtonsAnimController>();
  buttons.anim.Reset(&anim);
  spawner->animController.Reset(&buttons);
  buttons.Show();
  input.Push(engine::InputEvent::KeyDown(engine::Key::Q));
  // Holding the key for ten frames hides nothing; it is the release that counts.
  Frames(10);
  EXPECT_TRUE(anim.GetBool("show"));
  input.Push(engine::InputEvent::KeyUp(engine::Key::Q));
  Frames(1);
  EXPECT_FALSE(anim.GetBool("show"));
  // Shown again after the release, the buttons stay: one release hides them once.
  buttons.Show();
  Frames(1);
  EXPECT_TRUE(anim.GetBool("show"));
}

TEST_F(Spawner, TheAutomaticSpawnerBuysTwoWorkersAtTwoAndFiveSecondsOfGameTime) {
  world.CreateObject("Auto").AddComponent<WorkersSpawnerAuto>().spawner.Reset(spawner);
  // One frame of game time passes before the pause, and the count below allows for it.
  Frames(1);
  // Paused for one second: both spawns come a second later.
  engine::Time::SetTimeScale(0);
  Frames(60);
  engine::Time::SetTimeScale(1);
  // Returns the frames it took to reach the given number of workers. The cap of 600 turns a spawn
  // that never comes into a failed expectation rather than an endless loop.
  auto spawnedAt = [this](size_t count) {
    int frames = 0;
    while (Workers().size() < count && frames < 600) {
      Frames(1);
      ++frames;
    }
    return frames;
  };
  const int first = spawnedAt(1);
  // Two seconds are 120 frames, less the one run before the pause. The 60 paused frames do not
  // count.
  EXPECT_NEAR(first, 2 * 60 - 1, 1);
  EXPECT_EQ(Coins(), 95);
  // From the second to the fifth second: 180 frames more.
  EXPECT_NEAR(spawnedAt(2), 3 * 60, 1);
  EXPECT_EQ(Coins(), 90);
  // Ten more seconds show that the schedule ends after two.
  Frames(600);
  EXPECT_EQ(Workers().size(), 2u);
}

}  // namespace
}  // namespace game::testing
