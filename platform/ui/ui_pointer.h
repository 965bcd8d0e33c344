#pragma once

#include "platform/core/ref.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/virtual_button.h"
#include "platform/ui/virtual_stick.h"

#include <optional>

namespace engine {

// Presses on-screen controls with the primary pointer. Buttons: a click is a press and a
// release over the same interactable button, as a player expects of a touch screen. Sticks and
// held buttons (VirtualStick, VirtualButton) drive the input's axes and buttons from the press
// until the release. A press that lands on any of them is the control's, not a "Fire1" press.
// Runs in the input step, right after the input is read, so the window, input scripts and bots
// press controls the same way and the game reads their effect in the same frame.
class UiPointer final : public EngineService {
 public:
  UiPointer(World& world, InputService& input) : world_(world), input_(input) {}

  void Step();
  // The button the pointer went down on, while it is held.
  Button* Pressed() const { return pressed_.Get(); }

 private:
  void PressControls(vec2 at);
  void DriveControls();
  void ReleaseControls();
  void HoldOnly(std::optional<InputButton> button);

  World& world_;
  InputService& input_;
  Ref<Button> pressed_;
  Ref<VirtualStick> stick_;
  Ref<VirtualButton> held_;
  bool onControl_ = false;  // the press went down on a control and is not yet lifted
};

// Adds the control presses to an engine that already has its input service.
UiPointer& InstallUiPointer(Engine& engine);

}  // namespace engine
