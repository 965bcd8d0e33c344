/*
 * Maps keys to their written names and back through one table indexed by the enum value.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// The order must match enum Key: a shifted entry would silently rename the keys after it. "F5"
// sits at 26 letters + 10 digits + 4 = 40, the value of Key::F5.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The result of tolower is undefined for most negative char values, hence the casts to unsigned
  // char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (SameLetters(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace engine
