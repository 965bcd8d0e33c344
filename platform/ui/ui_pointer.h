#pragma once

#include "platform/core/ref.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"

namespace engine {

// Presses buttons with the primary pointer: a click is a press and a release over the same
// interactable button, as a player expects of a touch screen. Runs in the input step, right
// after the input is read, so the window, input scripts and bots press buttons the same way.
class UiPointer final : public EngineService {
 public:
  UiPointer(World& world, const InputService& input) : world_(world), input_(input) {}

  void Step();
  // The button the pointer went down on, while it is held.
  Button* Pressed() const { return pressed_.Get(); }

 private:
  World& world_;
  const InputService& input_;
  Ref<Button> pressed_;
};

// Adds the button presses to an engine that already has its input service.
UiPointer& InstallUiPointer(Engine& engine);

}  // namespace engine
