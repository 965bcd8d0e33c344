/*
 * Mirrors the picker's state onto two lights. It reads the held token, the slot under it and the
 * active marker, then moves the matching light to that slot and switches the other off.
 */
#include "modes/merge/mr_drop_highlight.h"

#include "modes/merge/picker_controlls.h"
#include "modes/merge/place_slot.h"
#include "platform/core/field_codecs.h"

namespace game {
namespace {

constexpr float kLift = 0.06f;  // just over the cell's tile

void Light(const engine::Ref<engine::SceneObject>& light, const PlaceSlot* over) {
  if (!light) return;
  if (over) light->GetTransform().SetPosition(over->GetTransform().Position() + engine::vec3(0, kLift, 0));
  // SetActive is called only on a change, not on every frame.
  if (light->ActiveSelf() != (over != nullptr)) light->SetActive(over != nullptr);
}

bool Shows(const engine::Ref<engine::SceneObject>& marker) { return marker && marker->ActiveSelf(); }

}  // namespace

void MR_DropHighlight::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("picker", picker).Required();
  s.Field("placeLight", placeLight);
  s.Field("mergeLight", mergeLight);
}

void MR_DropHighlight::OnLateUpdate() {
  const PickerControlls* p = picker.Get();
  // The slot counts only while a token is held: after a drop the picker clears the token at once
  // but the slot on its next update.
  const PlaceSlot* slot = p && p->CurrentPickable ? p->CurrentSlot.Get() : nullptr;
  Light(placeLight, slot && Shows(p->CanPlace) ? slot : nullptr);
  Light(mergeLight, slot && Shows(p->CanMerge) ? slot : nullptr);
}

}  // namespace game
