#include "platform/ui/ui_pointer.h"

#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"

namespace engine {
namespace {

// The control of type T on the element or its nearest ancestor within its canvas, when it is
// enabled, active and no canvas group above turns interaction off.
template <class T>
T* ControlOf(RectTransform* hit) {
  for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    if (T* c = t->Owner().GetComponent<T>(); c && c->IsActiveAndEnabled())
      return GroupsAllowInteraction(c->Owner()) ? c : nullptr;
    if (const Canvas* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->IsRoot()) break;
  }
  return nullptr;
}

}  // namespace

void UiPointer::Step() {
  if (input_.PointerWentDown()) PressControls(input_.PointerDownPosition());
  // Claimed every frame of the press, the frame of its release too, so "Fire1" sees none of it.
  if (onControl_) input_.ClaimPointer();
  DriveControls();
  if (input_.PointerWentUp() || !input_.PointerHeld()) ReleaseControls();
  if (!input_.PointerWentUp()) return;
  const vec2 at = input_.PointerPosition();
  Button* released = pressed_ && ButtonAt(world_, at) == pressed_.Get() ? pressed_.Get() : nullptr;
  pressed_.Reset();
  if (released) Guarded(released, "click", [&] { released->Click(); });
}

void UiPointer::PressControls(vec2 at) {
  ReleaseControls();
  pressed_ = ButtonAt(world_, at);
  RectTransform* hit = ElementAt(world_, at);
  stick_ = ControlOf<VirtualStick>(hit);
  held_ = ControlOf<VirtualButton>(hit);
  onControl_ = pressed_ || stick_ || held_;
}

void UiPointer::DriveControls() {
  // A control hidden or switched off mid-press lets go, as does a lifted finger.
  if (stick_ && !stick_->IsActiveAndEnabled()) stick_.Reset();
  if (held_ && !held_->IsActiveAndEnabled()) held_.Reset();
  if (VirtualStick* stick = stick_.Get(); stick && input_.PointerHeld()) {
    vec2 v{0, 0};
    Guarded(stick, "drag", [&] { v = stick->Drag(input_.PointerPosition()); });
    input_.DriveAxis(InputAxis::Horizontal, v.x);
    input_.DriveAxis(InputAxis::Vertical, v.y);
  }
  std::optional<InputButton> button;
  if (VirtualButton* held = held_.Get()) {
    button = ButtonFromName(held->button);
    if (!button) input_.ReportUnknownName("button", held->button);
  }
  HoldOnly(button);
}

void UiPointer::HoldOnly(std::optional<InputButton> button) {
  // Every frame, so a held button is let go whatever became of the control that held it.
  for (InputButton b : {InputButton::Fire1, InputButton::Jump}) input_.HoldButton(b, button == b);
}

void UiPointer::ReleaseControls() {
  if (VirtualStick* stick = stick_.Get()) stick->Release();
  stick_.Reset();
  held_.Reset();
  HoldOnly(std::nullopt);
  onControl_ = false;
}

UiPointer& InstallUiPointer(Engine& engine) {
  auto* input = engine.FindService<InputService>();
  if (!input) throw MissingReference("MissingReference: install the input service before the button presses");
  UiPointer& ui = engine.AddService(std::make_unique<UiPointer>(engine.GetWorld(), *input));
  engine.Slots().readInput.Add([&ui] { ui.Step(); });
  return ui;
}

}  // namespace engine
