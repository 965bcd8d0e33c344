#pragma once

#include "platform/input/input_service.h"

#include <string_view>

namespace engine {

// Game code's view of the running engine's input. Keys, axes and buttons are named as in
// key.h and input_service.h; an unknown name reads as not pressed (or 0) and is logged once.
// Throws MissingReference when the engine has no input service (see InstallInput).
class Input {
 public:
  static InputService& Service();

  static bool KeyHeld(std::string_view key);
  static bool KeyWentDown(std::string_view key);
  static bool KeyWentUp(std::string_view key);
  static bool KeyHeld(Key key) { return Service().KeyHeld(key); }
  static bool KeyWentDown(Key key) { return Service().KeyWentDown(key); }
  static bool KeyWentUp(Key key) { return Service().KeyWentUp(key); }

  // The pointer (a touch or the mouse); button 0 is the primary one.
  static bool PointerHeld(int button = 0) { return Service().PointerHeld(button); }
  static bool PointerWentDown(int button = 0) { return Service().PointerWentDown(button); }
  static bool PointerWentUp(int button = 0) { return Service().PointerWentUp(button); }
  // Screen pixels, origin bottom-left.
  static vec2 PointerPosition() { return Service().PointerPosition(); }

  // "Horizontal" (left and right arrows, A and D) and "Vertical" (up and down arrows, W and S),
  // or an on-screen stick (platform/ui/virtual_stick.h) when it is pushed further.
  static float Axis(std::string_view axis);
  static float AxisRaw(std::string_view axis);
  // "Fire1" (left Control, pointer button 0 unless an on-screen control took the press) and
  // "Jump" (Space); either also held by an on-screen button (platform/ui/virtual_button.h).
  static bool ButtonHeld(std::string_view button);
  static bool ButtonWentDown(std::string_view button);
  static bool ButtonWentUp(std::string_view button);
};

}  // namespace engine
