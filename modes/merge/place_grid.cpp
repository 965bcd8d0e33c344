/*
 * Builds a grid of slots, fills them with tokens and tracks the merge allowance per round. New
 * tokens go through one insertion path, which takes scripted tokens first and template indices
 * after that. Occupancy is held in the slots themselves, so free cells and units are found by
 * scanning them. OnStart has to run before tokens can be added, because until then there are no
 * slots.
 */
#include "modes/merge/place_grid.h"

#include "modes/merge/pickable.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/input/input.h"
#include "shell/player_data.h"
#include "units/unit.h"
#include "util/clamped_int.h"

#include <algorithm>

namespace game {

SingleInstance<PlaceGrid> PlaceGrid::_instance;

PlaceGrid* PlaceGrid::Instance() { return _instance.GetOrFind(); }

void PlaceGrid::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("GridSize", GridSize);
  s.Field("CellSize", CellSize);
  s.Field("SlotPrefab", SlotPrefab).Required();
  s.Field("PickablePrefabs", PickablePrefabs);
  s.Field("AutoFill", AutoFill);
  s.Field("MaxMergesPerRound", MaxMergesPerRound);
  s.Field("StartMergesPerRound", StartMergesPerRound);
  s.Field("MergesLeft", MergesLeft);
  s.Field("AddMergesPerWave", AddMergesPerWave);
  s.Field("unitCanvas", unitCanvas);
  s.Field("RiggedSpawn", RiggedSpawn);
  s.Method("Buy unit", &PlaceGrid::BuyFirst);
  s.Method("BuyFirst", &PlaceGrid::BuyFirst);
  s.Method("FillGrid", &PlaceGrid::FillGrid);
  s.Method("AddUnit", &PlaceGrid::AddUnit);
  s.Method("ClearGrid", &PlaceGrid::ClearGrid);
}

void PlaceGrid::OnStart() {
  if (!SlotPrefab) throw engine::MissingReference("the merge grid '" + Owner().Name() + "' has no SlotPrefab");
  // A negative size is taken as zero, which builds no cells.
  const int columns = std::max(GridSize.x, 0), rows = std::max(GridSize.y, 0);
  Slots.clear();
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      PlaceSlot& slot = engine::Instantiate(*SlotPrefab, &GetTransform());
      slot.MyGrid.Reset(this);
      slot.GetTransform().SetLocalPosition({CellSize.x * static_cast<float>(i), 0, CellSize.y * static_cast<float>(j)});
      // Rows are the inner loop, so the append order matches the index that Slot computes.
      Slots.emplace_back(&slot);
    }
  }
  MergesLeft = StartMergesPerRound;
}

void PlaceGrid::OnUpdate() {
  if (!engine::Input::KeyWentDown("F5")) return;
  _hideUnitCanvas = !_hideUnitCanvas;
  engine::Log::Info(_hideUnitCanvas ? "New unit canvas is <color=#FF0000FF>OFF</color>"
                                    : "New unit canvas is  <color=#52CB52>ON</color>");
}

PlaceSlot* PlaceGrid::Slot(int column, int row) const {
  if (column < 0 || row < 0 || column >= GridSize.x || row >= GridSize.y) return nullptr;
  // With 5 columns and 3 rows, column 2, row 1 is index 2 * 3 + 1 = 7.
  const size_t index = static_cast<size_t>(column * GridSize.y + row);
  // GridSize is public and may change after the cells were built, so the index is checked against
  // the real count as well.
  return index < Slots.size() ? Slots[index].Get() : nullptr;
}

std::vector<Unit*> PlaceGrid::GetUnits() const {
  std::vector<Unit*> units;
  for (const engine::Ref<PlaceSlot>& slot : Slots)
    if (slot && slot->MyPickable)
      if (Unit* unit = slot->MyPickable->GetComponent<Unit>()) units.push_back(unit);
  return units;
}

// Starts the next round. The tokens stay in their cells and are respawned there, not removed.
void PlaceGrid::ClearGrid() {
  ++round;
  // The round is raised first, so the first call already adds one bonus: with start 3, add 2 and
  // maximum 6, the calls give 5, then 6 instead of 7.
  MergesLeft = std::min(StartMergesPerRound + AddMergesPerWave * round, MaxMergesPerRound);
  for (const engine::Ref<PlaceSlot>& slot : Slots)
    if (slot && slot->MyPickable) slot->MyPickable->Respawn();
}

PlaceSlot* PlaceGrid::FirstFreeSlot() const {
  // Row by row, so the front row fills first.
  for (int j = 0; j < GridSize.y; ++j)
    for (int i = 0; i < GridSize.x; ++i)
      if (PlaceSlot* slot = Slot(i, j); slot && !slot->MyPickable) return slot;
  return nullptr;
}

bool PlaceGrid::HasEmptyCell() const { return FirstFreeSlot() != nullptr; }

// The text in `what` completes the error message, as in "add a unit from".
void PlaceGrid::RequireTemplates(const char* what) const {
  if (PickablePrefabs.empty())
    throw engine::MissingReference(std::string("the merge grid '") + Owner().Name() + "' has no PickablePrefabs to " + what);
}

void PlaceGrid::AddUnit() {
  RequireTemplates("add a unit from");
  // The random index matters only when RiggedSpawn doesn't supply the token.
  InsertNewPickableAtFreeSlot(engine::Random::Range(0, static_cast<int>(PickablePrefabs.size())));
}

void PlaceGrid::InsertNewPickableAtFreeSlot(int pickid) {
  PlaceSlot* slot = FirstFreeSlot();
  // A full grid returns before _rigId moves, so no scripted token is skipped.
  if (!slot) return;
  const Pickable* from = nullptr;
  // _rigId advances only when a scripted token is used. It never steps past a none entry, so from
  // there on pickid decides, even if later entries are set.
  if (_rigId < static_cast<int>(RiggedSpawn.size()) && RiggedSpawn[static_cast<size_t>(_rigId)]) {
    from = RiggedSpawn[static_cast<size_t>(_rigId)].Get();
    ++_rigId;
  } else {
    // pickid is checked only on this branch; a scripted token leaves it unread.
    if (pickid < 0 || pickid >= static_cast<int>(PickablePrefabs.size()) || !PickablePrefabs[static_cast<size_t>(pickid)])
      throw engine::MissingReference("the merge grid '" + Owner().Name() + "' has no token template at index " +
                                     std::to_string(pickid));
    from = PickablePrefabs[static_cast<size_t>(pickid)].Get();
  }
  Pickable& token = engine::Instantiate(*from);
  // Both directions have to be linked: the grid reads the slot's side to find free cells and
  // units, while the token parks itself by its own.
  token.MySlot.Reset(slot);
  slot->MyPickable.Reset(&token);
  token.GetTransform().SetRotation(engine::LookRotation({0, 0, -1}));
}

void PlaceGrid::BuyFirst() {
  RequireTemplates("buy from");
  PlayerData& data = PlayerData::CurrentData();
  data.Coins = AddClamped(data.Coins, -20);
  // A scripted token still takes precedence over template 0 here.
  InsertNewPickableAtFreeSlot(0);
}

void PlaceGrid::FillGrid() {
  // Makes one attempt per cell. On a 3 by 4 grid with 5 cells taken, 7 of the 12 calls add a token
  // and the rest find no free slot.
  for (int n = 0; n < GridSize.x * GridSize.y; ++n) AddUnit();
}

void PlaceGrid::NotifyPickableSpawned(Pickable& newPickable) {
  // A class is recorded on first sight even while the canvas is hidden, so switching the canvas on
  // later doesn't announce it.
  if (!_unitNames.insert(newPickable.PickableClass).second) return;
  if (!_hideUnitCanvas && unitCanvas) unitCanvas->ShowUnit(newPickable);
}

}  // namespace game
