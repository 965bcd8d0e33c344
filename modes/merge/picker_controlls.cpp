/*
 * Turns pointer input into moves and merges on the grid. A press picks the token under the
 * pointer, each held frame raycasts for the cell below and shows one of three markers, and the
 * release acts on the last cell found. CurrentPickable tells whether a drag is under way, and the
 * token's Picked flag keeps it from snapping back to its cell meanwhile. Input is ignored during
 * an attack.
 */
#include "modes/merge/picker_controlls.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_slot.h"
#include "platform/core/field_codecs.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <cmath>

namespace game {

void PickerControlls::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("UnitsMask", UnitsMask);
  s.Field("PlacesMask", PlacesMask);
  s.Field("Cam", Cam);
  s.Field("CanPlace", CanPlace);
  s.Field("CanMerge", CanMerge);
  s.Field("CantPlace", CantPlace);
}

std::optional<engine::RaycastHit> PickerControlls::CastPointer(engine::LayerMask mask) const {
  if (!Cam) return std::nullopt;
  const engine::Ray ray = Cam->ScreenPointToRay(engine::Input::PointerPosition());
  return engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, mask, true);
}

void PickerControlls::ShowMarker(engine::SceneObject* shown, engine::vec3 at) {
  // Passing null switches all the markers off, as none of them equals it.
  for (engine::SceneObject* marker : {CanPlace.Get(), CanMerge.Get(), CantPlace.Get()}) {
    if (!marker) continue;
    marker->SetActive(marker == shown);
    if (marker == shown) marker->GetTransform().SetPosition(at);
  }
}

bool PickerControlls::FreeOrOwn(const PlaceSlot& slot) const {
  return !slot.MyPickable || slot.MyPickable.Get() == CurrentPickable.Get();
}

void PickerControlls::OnUpdate() {
  if (!Cam) Cam.Reset(engine::Camera::Main());
  if (const MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance(); manager && manager->attack) return;
  if (engine::Input::PointerWentDown()) {
    if (auto hit = CastPointer(UnitsMask)) {
      CurrentPickable.Reset(hit->collider ? hit->collider->GetComponent<Pickable>() : nullptr);
      if (CurrentPickable) CurrentPickable->Picked = true;
    }
  }
  if (!CurrentPickable) {
    CurrentSlot.Reset();
    // The next token is lifted from the ground again, not from the height of the last one.
    h = 0;
    ShowMarker(nullptr, {});
    return;
  }
  if (engine::Input::PointerHeld())
    Drag();
  else
    Drop();
}

void PickerControlls::Drag() {
  const float step = kLiftSpeed * engine::Time::DeltaTime();
  // The final step snaps to the target so the lift can't overshoot: at 60 frames a second a step
  // is 0.25, so it takes about 20 frames.
  if (std::abs(kLiftTarget - h) <= step)
    h = kLiftTarget;
  else
    h += kLiftTarget > h ? step : -step;
  auto hit = CastPointer(PlacesMask);
  // Off the grid the token and marker stay where they were, but the slot is cleared, so a release
  // here changes nothing and the token returns to its cell.
  if (!hit) {
    CurrentSlot.Reset();
    return;
  }
  CurrentSlot.Reset(hit->collider ? hit->collider->GetComponent<PlaceSlot>() : nullptr);
  const engine::vec3 p = hit->point + engine::vec3(0, h, 0);
  // Drop tests the cell in the same order, so the marker agrees with what a release does.
  if (!CurrentSlot)
    ShowMarker(CantPlace.Get(), p);
  else if (FreeOrOwn(*CurrentSlot))
    ShowMarker(CanPlace.Get(), p);
  else if (CurrentSlot->CanMerge(*CurrentPickable))
    ShowMarker(CanMerge.Get(), p);
  else
    ShowMarker(CantPlace.Get(), p);
  CurrentPickable->GetTransform().SetPosition(p);
}

void PickerControlls::Drop() {
  Pickable& held = *CurrentPickable;
  if (CurrentSlot) {
    if (FreeOrOwn(*CurrentSlot)) {
      // The old cell is emptied before the new one is filled. When the token lands on its own cell
      // both are the same, and the reverse order would leave that cell empty.
      if (held.MySlot) held.MySlot->MyPickable.Reset();
      held.MySlot = CurrentSlot;
      CurrentSlot->MyPickable.Reset(&held);
    } else if (CurrentSlot->CanMerge(held)) {
      CurrentSlot->MergePickableIntoSlot(held);
    }
  }
  // Still here this frame even when the merge destroyed it.
  held.Picked = false;
  CurrentPickable.Reset();
}

}  // namespace game
