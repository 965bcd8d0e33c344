/*
 * Decides whether a dragged token may merge into the cell's token, and carries the merge out.
 * CanMerge tests the class match, the next prefab and a remaining move on the shared PlaceGrid.
 * MergePickableIntoSlot doubles the cell token's cost, swaps in the next token once the threshold
 * is reached, then spends the move.
 */
#include "modes/merge/place_slot.h"

#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/world.h"
#include "units/unit.h"

namespace game {

void PlaceSlot::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("MyGrid", MyGrid);
  s.Field("MyPickable", MyPickable);
}

bool PlaceSlot::CanMerge(const Pickable& src) const {
  if (!MyPickable) return false;
  const PlaceGrid* grid = PlaceGrid::Instance();
  if (!grid || grid->MergesLeft < 1) return false;
  return src.PickableClass == MyPickable->PickableClass && MyPickable->MergesIntoPrefab;
}

void PlaceSlot::MergePickableIntoSlot(Pickable& src) {
  if (!MyPickable || src.PickableClass != MyPickable->PickableClass) return;
  Pickable& target = *MyPickable;
  target.ThisCost *= 2;
  // The successor takes over this value: a token at 2 with CostToMerge 4 doubles to 4, meets the
  // threshold, and the new token starts at 4.
  const int doubled = target.ThisCost;
  if (doubled >= target.CostToMerge) {
    if (!target.MergesIntoPrefab)
      throw engine::MissingReference("the token '" + target.Owner().Name() + "' has no MergesIntoPrefab to merge into");
    Pickable& next = engine::Instantiate(*target.MergesIntoPrefab);
    if (MyGrid) MyGrid->NotifyPickableSpawned(next);
    if (Unit* unit = next.GetComponent<Unit>()) unit->StartDemoAttackOneTime();
    next.MySlot.Reset(this);
    next.ThisCost = doubled;
    engine::World& world = Owner().GetWorld();
    world.Destroy(target.Owner());
    world.Destroy(src.Owner());
    if (src.MySlot) src.MySlot->MyPickable.Reset();
    MyPickable.Reset(&next);
  }
  if (PlaceGrid* grid = PlaceGrid::Instance()) {
    // Counted down before OnMerged, so listeners read the moves that are left after this merge.
    grid->MergesLeft -= 1;
    grid->OnMerged.Invoke(*this);
  }
}

}  // namespace game
