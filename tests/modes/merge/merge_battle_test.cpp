#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "tests/units/unit_world.h"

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

}  // namespace
}  // namespace game::testing
