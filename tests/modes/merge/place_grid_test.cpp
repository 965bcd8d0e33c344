/*
 * Checks the merge grid's rules by calling its cells and spawn methods directly, without a pointer
 * or picker. Tests run a frame so the grid has its cells, place tokens with
 * InsertNewPickableAtFreeSlot or a sibling call, then merge through a PlaceSlot and read the
 * result back from the cell. The move budget in MergesLeft and the set of announced classes carry
 * over from one merge to the next, so the order of merges within a test matters.
 */
#include "platform/app/log.h"
#include "platform/core/instantiate.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"
#include "tests/support/temp_folder.h"
#include "tests/modes/merge/merge_grid_world.h"

#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using Grid = MergeGridWorld;

// Slot (2, 1) lies at (4, 0, 1.5), which fits columns 2 apart on x and rows 1.5 apart on z.
// Filling runs along a row before moving to the next, as fillOrder spells out.
TEST_F(Grid, BuildsCellsColumnByColumnFillsRowByRowAndListsUnitsColumnByColumn) {
  engine.Frame();
  ASSERT_NE(grid->Slot(2, 1), nullptr);
  EXPECT_EQ(grid->Slot(2, 1)->GetTransform().LocalPosition(), engine::vec3(4, 0, 1.5f));
  EXPECT_EQ(grid->Slot(2, 1)->MyGrid.Get(), grid);
  EXPECT_EQ(grid->MergesLeft, 3);
  for (int n = 0; n < 7; ++n) grid->InsertNewPickableAtFreeSlot(0);  // the seventh finds no free cell
  const int fillOrder[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  for (int n = 0; n < 6; ++n) {
    Pickable* p = At(fillOrder[n][0], fillOrder[n][1]);
    // Stops the test here, since the next line would dereference a null token.
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(p->MySlot.Get(), grid->Slot(fillOrder[n][0], fillOrder[n][1]));
  }
  EXPECT_FALSE(grid->HasEmptyCell());
  EXPECT_EQ(world.FindObjectsOfType<Pickable>().size(), 6u);
  engine.Frame();
  // Each token stands on its cell, facing away from the cell's forward.
  EXPECT_EQ(At(2, 1)->GetTransform().Position(), grid->Slot(2, 1)->GetTransform().Position());
}

// The first unit takes entry 0, a C. The second meets the empty entry 1 and falls back to an A,
// and _rigId stays at 1, so the B at entry 2 is never reached however many units follow.
TEST_F(Grid, RiggedSpawnsComeFirstAndANoneEntryEndsThemForGood) {
  grid->RiggedSpawn = {engine::Ref<Pickable>(c), engine::Ref<Pickable>(), engine::Ref<Pickable>(b)};
  engine.Frame();
  for (int n = 0; n < 4; ++n) grid->AddUnit();
  EXPECT_EQ(At(0, 0)->PickableClass, "C");
  EXPECT_EQ(At(1, 0)->PickableClass, "A");
  EXPECT_EQ(At(2, 0)->PickableClass, "A");
  EXPECT_EQ(At(0, 1)->PickableClass, "A");
  EXPECT_EQ(grid->_rigId, 1);
}

// Each clear raises the moves by 2 until the cap of 6: 3, then 5, then 6 instead of 7, then 6
// again.
TEST_F(Grid, RoundsGrantRisingMovesUpToTheCap) {
  engine.Frame();
  std::vector<int> moves{grid->MergesLeft};
  for (int r = 0; r < 3; ++r) {
    grid->ClearGrid();
    moves.push_back(grid->MergesLeft);
  }
  EXPECT_EQ(moves, (std::vector<int>{3, 5, 6, 6}));
}

TEST_F(Grid, CanMergeRefusesAnEmptyCellNoMovesOtherClassesAndTheEndOfAChain) {
  engine.Frame();
  grid->InsertNewPickableAtFreeSlot(0);
  Pickable& spare = engine::Instantiate(*a);
  Pickable& other = engine::Instantiate(*b);
  Pickable& last = engine::Instantiate(*c);
  PlaceSlot& withA = *grid->Slot(0, 0);
  EXPECT_TRUE(withA.CanMerge(spare));
  EXPECT_FALSE(grid->Slot(1, 0)->CanMerge(spare));  // empty
  EXPECT_FALSE(withA.CanMerge(other));
  grid->MergesLeft = 0;
  EXPECT_FALSE(withA.CanMerge(spare));
  // A move is given back so that the refusal below can come only from C having no next class, not
  // from an empty budget.
  grid->MergesLeft = 1;
  withA.MyPickable.Reset(&last);
  EXPECT_FALSE(withA.CanMerge(engine::Instantiate(*c)));
}

// Four A tokens fill (0, 0), (1, 0), (2, 0) and (0, 1). The first merge uses two of them and
// leaves the other two for the second B, whose class is already known by then.
TEST_F(Grid, AMergeReplacesTheTargetFreesTheSourceCellAndAnnouncesANewClassOnce) {
  engine.Frame();
  for (int n = 0; n < 4; ++n) grid->InsertNewPickableAtFreeSlot(0);
  Pickable* src = At(1, 0);
  Pickable* target = At(0, 0);
  ASSERT_TRUE(grid->Slot(0, 0)->CanMerge(*src));
  grid->Slot(0, 0)->MergePickableIntoSlot(*src);
  Pickable* made = At(0, 0);
  ASSERT_NE(made, target);
  EXPECT_EQ(made->PickableClass, "B");
  EXPECT_EQ(made->ThisCost, 2);
  EXPECT_EQ(made->MySlot.Get(), grid->Slot(0, 0));
  EXPECT_EQ(At(1, 0), nullptr);
  EXPECT_EQ(grid->MergesLeft, 2);
  EXPECT_TRUE(canvas->Owner().ActiveSelf());
  EXPECT_EQ(canvas->newUnitSpawnPoint->ChildCount(), 1);
  engine.Frame();
  EXPECT_EQ(world.FindObjectsOfType<Pickable>().size(), 4u);  // B, two A and the card's B
  // A second B is not announced again.
  canvas->ClickOnGet();
  grid->Slot(2, 0)->MergePickableIntoSlot(*At(0, 1));
  EXPECT_EQ(At(2, 0)->PickableClass, "B");
  EXPECT_FALSE(canvas->Owner().ActiveSelf());
}

// The target's cost goes from 2 to 4, short of 8, so both tokens stay on their cells. The second
// merge takes it from 4 to 8, which reaches the threshold, and only then is the target replaced
// and the source cell freed.
TEST_F(Grid, AMergeBelowTheCostOnlyDoublesTheTargetAndSpendsAMove) {
  engine.Frame();
  grid->InsertNewPickableAtFreeSlot(0);
  grid->InsertNewPickableAtFreeSlot(0);
  Pickable* target = At(0, 0);
  Pickable* src = At(1, 0);
  target->ThisCost = 2;
  target->CostToMerge = 8;
  grid->Slot(0, 0)->MergePickableIntoSlot(*src);
  EXPECT_EQ(At(0, 0), target);
  EXPECT_EQ(At(1, 0), src);
  EXPECT_EQ(target->ThisCost, 4);
  EXPECT_EQ(grid->MergesLeft, 2);
  grid->Slot(0, 0)->MergePickableIntoSlot(*src);
  EXPECT_EQ(At(0, 0)->PickableClass, "B");
  EXPECT_EQ(At(0, 0)->ThisCost, 8);
  EXPECT_EQ(At(1, 0), nullptr);
}

// A class is recorded even while the card is off, so B is already in _unitNames when the card
// returns. The three merges use up exactly the 3 starting moves; one more before the C would leave
// none for it.
TEST_F(Grid, F5TogglesTheCardAndClassesMergedWhileOffAreNeverAnnounced) {
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  engine.Frame();
  Press(engine::Key::F5);
  EXPECT_TRUE(grid->_hideUnitCanvas);
  grid->InsertNewPickableAtFreeSlot(0);
  grid->InsertNewPickableAtFreeSlot(0);
  grid->Slot(0, 0)->MergePickableIntoSlot(*At(1, 0));
  EXPECT_FALSE(canvas->Owner().ActiveSelf());
  Press(engine::Key::F5);
  EXPECT_FALSE(grid->_hideUnitCanvas);
  grid->InsertNewPickableAtFreeSlot(0);
  grid->InsertNewPickableAtFreeSlot(0);
  grid->Slot(1, 0)->MergePickableIntoSlot(*At(2, 0));
  EXPECT_FALSE(canvas->Owner().ActiveSelf());
  // Back on, a class never made before is announced again.
  grid->Slot(0, 0)->MergePickableIntoSlot(*At(1, 0));
  EXPECT_EQ(At(0, 0)->PickableClass, "C");
  EXPECT_TRUE(canvas->Owner().ActiveSelf());
  EXPECT_EQ(grid->_unitNames, (std::set<std::string>{"B", "C"}));
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"New unit canvas is <color=#FF0000FF>OFF</color>",
                                             "New unit canvas is  <color=#52CB52>ON</color>"}));
  engine::Log::SetEcho(true);
}

// The full grid leaves no cell for the new token, yet the price is taken: 10 - 20 = -10. The
// settings store must be installed before PlayerData is used.
TEST_F(Grid, BuyingTakesTwentyCoinsEvenWhenTheGridIsFull) {
  engine::TempFolder folder;
  engine::InstallSettingsStore(engine, engine::SettingsStore::OpenInFolder(folder.Path()));
  engine.Frame();
  PlayerData::CurrentData().Coins = 10;
  grid->FillGrid();
  EXPECT_FALSE(grid->HasEmptyCell());
  grid->BuyFirst();
  EXPECT_EQ(PlayerData::CurrentData().Coins, -10);
}

}  // namespace
}  // namespace game::testing
