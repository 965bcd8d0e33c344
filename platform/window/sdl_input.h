#pragma once

#include "platform/core/math.h"
#include "platform/input/input_event.h"

#include <SDL.h>

#include <optional>

namespace engine {

// The key at a place on the keyboard, or nullopt for keys the game has no name for.
std::optional<Key> KeyFromScancode(SDL_Scancode code);

// A window event as the engine's input: mouse and touch are the pointer (mouse buttons left,
// right, middle as 0, 1, 2; a touch as 0), in screen pixels from the bottom-left of the
// drawable area, whose size may differ from the window's on high-density displays.
// Nullopt for events that are not input, and for the mouse events SDL makes up from touches,
// which are already reported as touches.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, ivec2 windowSize, ivec2 drawableSize);

}  // namespace engine
