#pragma once

#include <optional>

namespace game {

// The time left before the squad battle's attack phase, or nothing in a level without a squad
// battle manager. The squad battle mode defines it, so the level HUD reads that mode's manager
// without the shell including the mode's headers.
std::optional<float> SquadTimeBeforeBattle();

// The same for any manager type with a static `Instance()` (none when the level has none) and
// `TimerBeforeBattle()`; the mode's definition above is this for its own manager.
template <class Manager>
std::optional<float> SquadTimeBeforeBattle() {
  Manager* manager = Manager::Instance();
  if (!manager) return std::nullopt;
  return static_cast<float>(manager->TimerBeforeBattle());
}

}  // namespace game
