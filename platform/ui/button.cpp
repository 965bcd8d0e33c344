/*
 * Checks the button's own state before walking the canvas groups upward, and invokes the callbacks
 * only when both agree.
 */
#include "platform/ui/button.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Owner());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
