#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys by their place on the keyboard. Scripts and game code name them ("W",
// "Space", "F5", "LeftControl", "UpArrow"); names are read without regard to case, so "m"
// and "M" are the same key.
enum class Key : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

std::optional<Key> KeyFromName(std::string_view name);
// The written name: "A".."Z", "0".."9", "F1".."F12", "Space", "LeftControl", ...
std::string_view KeyName(Key key);

}  // namespace engine
