#pragma once

#include "platform/core/math.h"
#include "platform/input/key.h"

namespace engine {

// One change reported by a source of input (the window or an input script).
struct InputEvent {
  enum class Kind { PointerMove, PointerDown, PointerUp, KeyDown, KeyUp };

  Kind kind = Kind::PointerMove;
  // Pointer events: screen pixels, origin bottom-left, y up.
  vec2 position{0, 0};
  // Pointer down and up: 0 is the primary button (a touch, the left mouse button).
  int button = 0;
  Key key = Key::A;

  static InputEvent PointerMove(vec2 at) { return {Kind::PointerMove, at, 0, Key::A}; }
  static InputEvent PointerDown(vec2 at, int button = 0) { return {Kind::PointerDown, at, button, Key::A}; }
  static InputEvent PointerUp(vec2 at, int button = 0) { return {Kind::PointerUp, at, button, Key::A}; }
  static InputEvent KeyDown(Key k) { return {Kind::KeyDown, {0, 0}, 0, k}; }
  static InputEvent KeyUp(Key k) { return {Kind::KeyUp, {0, 0}, 0, k}; }
};

}  // namespace engine
