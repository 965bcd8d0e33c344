#include "platform/ui/ui_pointer.h"

#include "platform/core/guard.h"
#include "platform/ui/ui_hit_test.h"

namespace engine {

void UiPointer::Step() {
  if (input_.PointerWentDown()) pressed_ = ButtonAt(world_, input_.PointerDownPosition());
  const vec2 at = input_.PointerPosition();
  if (!input_.PointerWentUp()) return;
  Button* released = pressed_ && ButtonAt(world_, at) == pressed_.Get() ? pressed_.Get() : nullptr;
  pressed_.Reset();
  if (released) Guarded(released, "click", [&] { released->Click(); });
}

UiPointer& InstallUiPointer(Engine& engine) {
  auto* input = engine.FindService<InputService>();
  if (!input) throw MissingReference("MissingReference: install the input service before the button presses");
  UiPointer& ui = engine.AddService(std::make_unique<UiPointer>(engine.GetWorld(), *input));
  engine.Slots().readInput.Add([&ui] { ui.Step(); });
  return ui;
}

}  // namespace engine
