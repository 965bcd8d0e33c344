#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/mr_camera.h"
#include "modes/merge/mr_enable_unit_nma_on_trigger.h"
#include "modes/merge/mr_take_damage_on_attack.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "platform/input/input_service.h"
#include "platform/physics/box_collider.h"
#include "tests/units/unit_world.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

TEST(MergeLanes, LanesRoundHalfToEvenFromWorldX) {
  struct Case {
    float x, width;
    int lane;
  } cases[] = {{2.5f, 1, 2}, {-0.5f, 1, 0}, {-1.5f, 1, -2}, {3.5f, 1, 4}, {0.9f, 2, 0}, {3.1f, 2, 2}};
  for (const Case& c : cases) EXPECT_EQ(MergeRoll_LevelManager::LaneOf(c.x, c.width), c.lane) << c.x;
}

// A one-row grid of three cells centred on x = 0, a manager with three attack points, and two
// enemies (a walker and a boss) under one root.
class MergeBattle : public UnitWorld {
 protected:
  MergeBattle() {
    cellTemplate.AddComponent<PlaceSlot>();
    engine::SceneObject& tokenTemplate = world.CreateTemplate("Token");
    token = &tokenTemplate.AddComponent<Pickable>();
    engine::SceneObject& gridObject = world.CreateObject("Grid");
    gridObject.GetTransform().SetPosition({-2, 0, -10});
    grid = &gridObject.AddComponent<PlaceGrid>();
    grid->GridSize = {3, 1};
    grid->CellSize = {2, 2};
    grid->SlotPrefab.Reset(cellTemplate.GetComponent<PlaceSlot>());
    grid->StartMergesPerRound = 2;
    grid->AddMergesPerWave = 1;
    grid->MaxMergesPerRound = 9;
    engine::InstallInput(engine);  // the grid reads its developer key every frame
    engine::SceneObject& managerObject = world.CreateObject("Manager");
    manager = &managerObject.AddComponent<MergeRoll_LevelManager>();
    manager->PlayerGrid.Reset(grid);
    manager->GridStart = {0, 0, 0};
    manager->GridCell = 2;
    manager->AttackVector = {0, 0, 1};
    for (float x : {-2.f, 0.f, 2.f}) {
      engine::SceneObject& point = world.CreateObject("Point");
      point.GetTransform().SetPosition({x, 0, 15});
      manager->AttackPoints.emplace_back(&point.GetTransform());
    }
    engine::SceneObject& root = world.CreateObject("Enemies");
    walker = &MakeUnit("Walker", 1, {2, 0, 10});
    boss = &MakeUnit("BOSS", 1, {-2.4f, 0, 12});
    boss->CurrentLane = 7;
    walker->Owner().GetTransform().SetParent(&root.GetTransform());
    boss->Owner().GetTransform().SetParent(&root.GetTransform());
    manager->EnemiesRoot.Reset(&root);
    mergeCamera.SetActive(false);
    manager->MergeCamera.Reset(&mergeCamera);
    engine::Log::SetEcho(false);
  }
  ~MergeBattle() override { engine::Log::SetEcho(true); }

  // The errors logged besides the refill's: the grid has no token templates on purpose, so
  // that the tests place their units themselves.
  std::vector<std::string> OtherErrors() const {
    std::vector<std::string> other;
    for (const std::string& e : log.Errors())
      if (e.find("has no PickablePrefabs") == std::string::npos) other.push_back(e);
    return other;
  }

  // A player unit of `health` standing on cell `column`, as a pickable.
  Unit& PlayerOn(int column, float health = 10) {
    Unit& u = MakeUnit("Player" + std::to_string(column), 0, {0, 0, -10});
    u.MaxHealth = health;
    u.SetEnabled(false);
    Pickable& p = u.Owner().AddComponent<Pickable>();
    PlaceSlot& slot = *grid->Slot(column, 0);
    p.MySlot.Reset(&slot);
    slot.MyPickable.Reset(&p);
    return u;
  }

  engine::LogCapture log;
  engine::SceneObject& cellTemplate = world.CreateTemplate("Cell");
  engine::SceneObject& mergeCamera = world.CreateObject("MergeCamera");
  Pickable* token = nullptr;
  PlaceGrid* grid = nullptr;
  MergeRoll_LevelManager* manager = nullptr;
  Unit* walker = nullptr;
  Unit* boss = nullptr;
};

TEST_F(MergeBattle, TheAttackSendsEveryUnitDownItsLaneAndTheBossWaits) {
  Frames(1);
  Unit& left = PlayerOn(0);
  Unit& right = PlayerOn(2);
  Frames(1);
  manager->StartAttack();
  EXPECT_TRUE(manager->attack);
  EXPECT_TRUE(left.Enabled());
  EXPECT_EQ(left.CurrentLane, -1);
  EXPECT_EQ(right.CurrentLane, 1);
  EXPECT_EQ(left.MovePoint, engine::vec3(-2, 0, 15));
  EXPECT_EQ(walker->CurrentLane, 1);
  EXPECT_EQ(walker->MoveType, 2);
  EXPECT_EQ(boss->CurrentLane, 7);
  EXPECT_EQ(boss->MoveType, 0);
  // A still enemy takes lane 0.
  manager->attack = false;
  walker->Speed = 0;
  manager->StartAttack();
  EXPECT_EQ(walker->CurrentLane, 0);
}

TEST_F(MergeBattle, TheMergeCameraComesOnAfterItsDelaysAndTheGridRefills) {
  token->Owner().AddComponent<Unit>();
  grid->PickablePrefabs.emplace_back(token);
  // Frame 1 starts everything; the grid fills at one token per 0.1 s from the second frame.
  Frames(1);
  EXPECT_TRUE(grid->HasEmptyCell());
  Seconds(0.95);
  EXPECT_FALSE(mergeCamera.ActiveSelf());
  EXPECT_FALSE(grid->HasEmptyCell());
  Seconds(0.1);
  EXPECT_TRUE(mergeCamera.ActiveSelf());
}

TEST_F(MergeBattle, TheGridRefillsOneCellEveryTenthOfASecond) {
  token->Owner().AddComponent<Unit>();
  grid->PickablePrefabs.emplace_back(token);
  grid->GridSize = {3, 3};
  std::vector<int> fillFrames;
  for (int frame = 1; frame <= 80; ++frame) {
    Frames(1);
    int filled = 0;
    for (int i = 0; i < 9; ++i) filled += grid->Slot(i / 3, i % 3)->MyPickable ? 1 : 0;
    if (filled > static_cast<int>(fillFrames.size())) fillFrames.push_back(frame);
  }
  ASSERT_EQ(fillFrames.size(), 9u);
  for (size_t i = 1; i < fillFrames.size(); ++i) EXPECT_EQ(fillFrames[i] - fillFrames[i - 1], 6) << "cell " << i;
}

TEST_F(MergeBattle, AnAttackWithAnEmptyGridIsLostAndTheRoundResets) {
  Frames(1);
  const engine::vec3 walkerStart = Pos(*walker);
  manager->StartAttack();
  Seconds(1.0);
  EXPECT_TRUE(manager->attack);
  EXPECT_TRUE(walker->Anmtr->GetBool("win"));
  Seconds(0.6);
  EXPECT_FALSE(manager->attack);
  EXPECT_EQ(grid->round, 1);
  EXPECT_EQ(grid->MergesLeft, 3);
  EXPECT_FALSE(walker->Enabled());
  EXPECT_FALSE(walker->Anmtr->GetBool("win"));
  EXPECT_NEAR(glm::distance(Pos(*walker), walkerStart), 0, 1e-3);
  EXPECT_FALSE(mergeCamera.ActiveSelf());
  Seconds(1.55);
  EXPECT_TRUE(mergeCamera.ActiveSelf());
}

TEST_F(MergeBattle, LaneWalkersAreSnappedOntoTheirLaneLineButPathWalkersAreNot) {
  Frames(1);
  Unit& lane = PlayerOn(0);
  Unit& path = PlayerOn(1);
  lane.UseNMAPathing = false;
  path.UseNMAPathing = true;
  Frames(1);
  manager->GridStart = {0.5f, 0, 0};
  manager->StartAttack();
  Frames(1);  // the units' first frame
  lane.WarpTo({3.2f, 0, 0});
  path.WarpTo({3.2f, 0, 3});
  Frames(1);
  EXPECT_NEAR(Pos(lane).x, 2.5f, 0.2f);
  EXPECT_NEAR(Pos(path).x, 3.2f, 0.2f);
}

TEST_F(MergeBattle, AfterALostFightUnitsStandOnTheirCellsAtFullHealthAndDisabled) {
  Frames(1);
  Unit& u = PlayerOn(1);
  Frames(1);
  manager->StartAttack();
  Frames(5);
  u.DealDamage(100);
  Seconds(2);
  EXPECT_FALSE(manager->attack);
  Frames(1);
  EXPECT_EQ(u.Health, u.MaxHealth);
  EXPECT_FALSE(u.Enabled());
  EXPECT_TRUE(u.NMA->Enabled());
  EXPECT_NEAR(glm::distance(Pos(u), grid->Slot(1, 0)->GetTransform().Position()), 0, 1e-3);
}

TEST_F(MergeBattle, ASecondAttackOrderRepeatsTheSetUpOnTheSameUnits) {
  engine::SceneObject& hud = world.CreateObject("Hud");
  engine::SceneObject& fx = world.CreateObject("Fx");
  fx.SetActive(false);
  manager->DisableDuringAttack.emplace_back(&hud);
  manager->EnableDuringAttack.emplace_back(&fx);
  Frames(1);
  Unit& left = PlayerOn(0);
  Unit& fallen = PlayerOn(1);
  Frames(1);
  manager->StartAttack();
  Seconds(0.5);
  fallen.DealDamage(100);
  Seconds(1.5);  // long enough for the fallen body to be put away
  const vec3 walkerAt = Pos(*walker);
  manager->StartAttack();
  ASSERT_EQ(manager->PlayerUnits.size(), 2u);
  EXPECT_EQ(manager->PlayerUnits[0].Get(), &left);
  EXPECT_EQ(manager->PlayerUnits[1].Get(), &fallen);
  EXPECT_TRUE(manager->attack);
  EXPECT_EQ(left.CurrentLane, -1);
  EXPECT_EQ(left.MoveType, 2);
  EXPECT_EQ(left.MovePoint, vec3(-2, 0, 15));
  EXPECT_LE(fallen.Health, 0);
  EXPECT_EQ(walker->MovePoint, walkerAt - vec3(0, 0, 50));
  EXPECT_EQ(walker->CurrentLane, 1);
  EXPECT_EQ(boss->MoveType, 0);
  EXPECT_EQ(boss->CurrentLane, 7);
  EXPECT_FALSE(hud.ActiveSelf());
  EXPECT_TRUE(fx.ActiveSelf());
  // The living unit keeps the fight going; the fallen one stays down.
  Seconds(1);
  EXPECT_TRUE(manager->attack);
  EXPECT_EQ(manager->allDeadTimer, 0);
  EXPECT_LE(fallen.Health, 0);
  EXPECT_EQ(OtherErrors(), std::vector<std::string>{});
}

TEST_F(MergeBattle, AnAttackOrderDuringTheCelebrationDoesNotPutOffTheReset) {
  Frames(1);
  Unit& u = PlayerOn(1);
  Frames(1);
  manager->StartAttack();
  Frames(2);
  u.DealDamage(100);
  Seconds(1.0);
  manager->StartAttack();
  EXPECT_TRUE(u.Enabled());  // set up again, but dead: it does not count as living
  Seconds(0.4);
  EXPECT_TRUE(manager->attack);
  EXPECT_TRUE(walker->Anmtr->GetBool("win"));
  Seconds(0.2);
  EXPECT_FALSE(manager->attack);
  EXPECT_EQ(grid->round, 1);
  EXPECT_EQ(u.Health, u.MaxHealth);
  EXPECT_EQ(OtherErrors(), std::vector<std::string>{});
}

TEST_F(MergeBattle, EnemiesDestroyedDuringTheCelebrationAreSkippedAndTheRoundStillResets) {
  Frames(1);
  Unit& u = PlayerOn(1);
  Frames(1);
  const vec3 bossStart = Pos(*boss);
  manager->StartAttack();
  Frames(2);
  u.DealDamage(100);
  Seconds(0.5);
  ASSERT_TRUE(walker->Anmtr->GetBool("win"));
  world.Destroy(walker->Owner());
  Seconds(0.5);
  EXPECT_TRUE(manager->attack);
  Seconds(0.6);
  EXPECT_FALSE(manager->attack);
  EXPECT_EQ(grid->round, 1);
  EXPECT_EQ(manager->Enemies[0].Get(), nullptr);
  EXPECT_FALSE(boss->Anmtr->GetBool("win"));
  EXPECT_FALSE(boss->Enabled());
  EXPECT_NEAR(glm::distance(Pos(*boss), bossStart), 0, 1e-3);
  Frames(1);
  EXPECT_EQ(u.Health, u.MaxHealth);
  // The next round's attack goes on without it.
  manager->StartAttack();
  EXPECT_TRUE(manager->attack);
  EXPECT_TRUE(boss->Enabled());
  Frames(2);
  EXPECT_EQ(OtherErrors(), std::vector<std::string>{});
}

TEST_F(MergeBattle, AnEnemyPutAwayBeforeTheDefeatComesBackAtTheReset) {
  Frames(1);
  Unit& u = PlayerOn(1);
  Frames(1);
  const vec3 bossStart = Pos(*boss);
  manager->StartAttack();
  boss->DealDamage(100);
  Seconds(1.4);
  ASSERT_FALSE(boss->Owner().ActiveSelf());
  u.DealDamage(100);
  Seconds(1.6);
  EXPECT_FALSE(manager->attack);
  EXPECT_TRUE(boss->Owner().ActiveSelf());
  EXPECT_EQ(boss->Health, boss->MaxHealth);
  EXPECT_FALSE(boss->Enabled());
  EXPECT_TRUE(boss->NMA->Enabled());
  EXPECT_FALSE(boss->Anmtr->GetBool("win"));
  EXPECT_NEAR(glm::distance(Pos(*boss), bossStart), 0, 1e-3);
  EXPECT_EQ(OtherErrors(), std::vector<std::string>{});
}

TEST_F(MergeBattle, AnEnemyThrownOffTheMeshComesBackOnItsPlaceWithoutLeavingTheMesh) {
  Frames(1);
  Unit& u = PlayerOn(1);
  Frames(1);
  const vec3 bossStart = Pos(*boss);
  manager->StartAttack();
  boss->DealDamage(100);
  Seconds(1.4);
  boss->GetTransform().SetPosition({60, -3, 60});  // where a death flight lands: far off the ground
  u.DealDamage(100);
  Seconds(1.6);
  ASSERT_FALSE(manager->attack);
  EXPECT_TRUE(boss->NMA->IsOnNavMesh());
  EXPECT_NEAR(glm::distance(Pos(*boss), bossStart), 0, 1e-3);
  EXPECT_EQ(OtherErrors(), std::vector<std::string>{});
}

TEST_F(MergeBattle, APathZoneTurnsALaneWalkerToPathFindingAsItsBodyWalksIn) {
  engine::SceneObject& zoneObject = world.CreateObject("PathZone");
  zoneObject.GetTransform().SetPosition({0, 1, -7});
  auto& box = zoneObject.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {8, 2, 1};  // across three lanes: the walker comes through as well
  auto& zone = zoneObject.AddComponent<MR_EnableUnitNMAOnTrigger>();
  zone.ForceLaneNum = true;
  zone.ForcedLaneNum = 4;  // a lane without enemies
  Frames(1);
  Unit& u = PlayerOn(1);
  u.UseNMAPathing = false;
  auto& selfDamage = u.Owner().AddComponent<MR_TakeDamageOnAttack>();
  walker->UseNMAPathing = false;
  Frames(1);
  // Lane 0's attack point lies off its lane line: only a path-finder drifts toward it.
  manager->AttackPoints[1]->SetPosition({-0.9f, 0, 15});
  manager->StartAttack();
  // Its aggro sphere is already in the zone; its body is not.
  Seconds(0.3);
  EXPECT_FALSE(u.UseNMAPathing);
  EXPECT_EQ(u.CurrentLane, 0);
  EXPECT_NEAR(Pos(u).x, 0, 0.01f);  // on its lane line, give or take this frame's step
  Seconds(1.5);
  EXPECT_TRUE(u.UseNMAPathing);
  EXPECT_EQ(u.CurrentLane, 4);
  EXPECT_FALSE(selfDamage.Enabled());
  Seconds(2.5);
  EXPECT_LT(Pos(u).x, -0.2f);
  // The walker has crossed the zone by now and is left as it was.
  Seconds(1.5);
  ASSERT_LT(Pos(*walker).z, -8);
  EXPECT_FALSE(walker->UseNMAPathing);
  EXPECT_EQ(walker->CurrentLane, 1);
}

using MergeCameraFollow = UnitWorld;

TEST_F(MergeCameraFollow, TheCameraFollowsTheRearmostUnitOnTheFieldBetweenItsMarks) {
  auto& manager = world.CreateObject("Manager").AddComponent<MergeRoll_LevelManager>();
  engine::SceneObject& start = world.CreateObject("Start");
  start.GetTransform().SetPosition({1, 8, -5});
  engine::SceneObject& end = world.CreateObject("End");
  auto& camera = world.CreateObject("Camera").AddComponent<MR_Camera>();
  camera.Start.Reset(&start.GetTransform());
  camera.End.Reset(&end.GetTransform());
  Unit& a = MakeUnit("A", 0, {0, 0, 0}, 0.1f);
  Unit& b = MakeUnit("B", 0, {2, 0, 0}, 0.1f);
  auto cameraAt = [&] { return camera.GetTransform().Position(); };
  // No unit yet: the first z found is far behind Start.
  end.GetTransform().SetPosition({0, 0, 20});
  Frames(1);
  EXPECT_EQ(cameraAt(), vec3(1, 8, -5));
  for (Unit* u : {&a, &b}) {
    u->SetEnabled(false);
    u->NMA->SetEnabled(false);  // held where the test puts it
    manager.PlayerUnits.emplace_back(u);
  }
  struct Case {
    float za, zb, endZ, cameraZ;
  } cases[] = {
      {-8, 3, 20, -5},       // behind Start: held at Start
      {4, 3, 20, 3},         // between: the rearmost unit
      {30, 25, 20, 20},      // past End: held at End
      {150, 120, 200, 100},  // beyond z = 100 a unit counts as 100
  };
  for (const Case& c : cases) {
    a.GetTransform().SetPosition({0, 0, c.za});
    b.GetTransform().SetPosition({2, 0, c.zb});
    end.GetTransform().SetPosition({0, 0, c.endZ});
    Frames(1);
    EXPECT_EQ(cameraAt(), vec3(1, 8, c.cameraZ)) << c.za << " " << c.zb;
  }
  // With nobody left on the field the camera stays at the last z found.
  a.GetTransform().SetPosition({0, 0, 4});
  b.GetTransform().SetPosition({2, 0, 6});
  end.GetTransform().SetPosition({0, 0, 20});
  Frames(1);
  a.Owner().SetActive(false);
  b.Owner().SetActive(false);
  world.Destroy(b.Owner());
  Frames(2);
  EXPECT_EQ(camera.lastMinz, 4);
  EXPECT_EQ(cameraAt(), vec3(1, 8, 4));
}

}  // namespace
}  // namespace game::testing
