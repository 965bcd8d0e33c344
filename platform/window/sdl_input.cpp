/*
 * Translates SDL events into the engine's input events, keeping no state. TranslateEvent sorts by
 * event type and uses the helpers to map buttons, positions and keys. Mouse and touch both end as
 * pointer events in the same screen pixels. An empty result means the event has no meaning as
 * input, and the caller drops it.
 */
#include "platform/window/sdl_input.h"

namespace engine {
namespace {

// A table, not arithmetic, because SDL numbers the middle button before the right one.
std::optional<int> PointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

// Window coordinates (from the top-left) to screen pixels from the bottom-left.
vec2 ScreenPoint(vec2 window, ivec2 windowSize, ivec2 drawableSize) {
  // Window units and pixels differ on high-density displays. In a 540 x 960 window drawn at 1080 x
  // 1920, point (10, 0) becomes (20, 1919), the top row. The lower limit of 1 guards against a
  // window size of 0.
  const vec2 scale = vec2(drawableSize) / glm::max(vec2(windowSize), vec2(1, 1));
  const vec2 p = window * scale;
  return {p.x, static_cast<float>(drawableSize.y) - 1 - p.y};
}

}  // namespace

// Scancodes name physical key positions, so the result does not change with the keyboard layout.
// The range conversions rely on Key listing its letters, Digit1 to Digit9 and F1 to F12
// consecutively, in SDL's order.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    // Outside the digit range above, since SDL places 0 after 9.
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    default: return std::nullopt;
  }
}

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, ivec2 windowSize, ivec2 drawableSize) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL can make mouse events out of touches. The finger events below already report those, so
      // letting both through would count a touch twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::PointerMove(ScreenPoint(vec2(event.motion.x, event.motion.y), windowSize, drawableSize));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<int> button = PointerButton(event.button.button);
      // Buttons beyond the three mapped ones, such as side buttons, are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || !button) return std::nullopt;
      const vec2 at = ScreenPoint(vec2(event.button.x, event.button.y), windowSize, drawableSize);
      return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(at, *button) : InputEvent::PointerUp(at, *button);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch positions are fractions of the window.
      const vec2 at = ScreenPoint(vec2(event.tfinger.x, event.tfinger.y) * vec2(windowSize), windowSize, drawableSize);
      if (event.type == SDL_FINGERDOWN) return InputEvent::PointerDown(at);
      if (event.type == SDL_FINGERUP) return InputEvent::PointerUp(at);
      return InputEvent::PointerMove(at);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return std::nullopt;  // a held key is one press
      const std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode);
      // Keys without an engine counterpart are dropped for press and release alike, so neither
      // arrives without the other.
      if (!key) return std::nullopt;
      return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
    }
    default: return std::nullopt;
  }
}

}  // namespace engine
