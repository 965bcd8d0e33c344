/*
 * Pins a token to its grid cell for as long as it has one, isn't picked up and no attack is
 * running. While pinned, its position is rewritten on every update; once the attack starts, this
 * code leaves the transform alone. Respawn returns the unit to the cell with its agent off.
 */
#include "modes/merge/pickable.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/place_slot.h"
#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void Pickable::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("PickableClass", PickableClass);
  s.Field("MergesIntoPrefab", MergesIntoPrefab);
  s.Field("CostToMerge", CostToMerge);
  s.Field("ThisCost", ThisCost);
  s.Field("MySlot", MySlot);
  s.Field("Picked", Picked);
  s.Field("Level", level_);
  s.Method("Respawn", &Pickable::Respawn);
}

bool Pickable::HeldOnCell() const {
  const MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  // With no level manager the attack counts as not started, so the token stays pinned.
  return MySlot && !Picked && !(manager && manager->attack);
}

void Pickable::OnStart() {
  MyUnit.Reset(GetComponent<Unit>());
  NMA.Reset(GetComponent<engine::NavAgent>());
  if (!HeldOnCell()) return;
  const engine::Transform& cell = MySlot->GetTransform();
  if (NMA) {
    NMA->Warp(cell.Position());
    NMA->SetEnabled(false);
  }
  GetTransform().SetPositionAndRotation(cell.Position(), cell.Rotation());
}

void Pickable::OnUpdate() {
  if (!HeldOnCell()) return;
  const engine::Transform& cell = MySlot->GetTransform();
  // Rewriting this every frame also sends back a token released where it can't land, since such a
  // drop leaves MySlot as it was.
  GetTransform().SetPositionAndRotation(cell.Position(), engine::LookRotation(-cell.Forward()));
  if (MyUnit && MyUnit->NMA) MyUnit->NMA->Warp(cell.Position());
}

void Pickable::Respawn() {
  // On the cell before the respawn switches the agent on, so it joins the mesh there.
  if (MyUnit && MySlot) MyUnit->WarpTo(MySlot->GetTransform().Position());
  if (MyUnit) MyUnit->Respawn();
  // The unit's respawn has switched the agent on, so it is placed on the cell and switched off
  // again.
  if (NMA && MySlot) {
    NMA->Warp(MySlot->GetTransform().Position());
    NMA->SetEnabled(false);
  }
}

}  // namespace game
