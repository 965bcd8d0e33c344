#pragma once

#include <optional>
#include <type_traits>

namespace game {

// The squad battle mode's manager type, which the level HUD's countdown follows. The mode does
// not exist yet, so no level has such a manager: `void` here. When it lands, include its header
// here and name it instead: `using SquadBattleManager = RTS_LevelManager;`.
using SquadBattleManager = void;

// The time left before the squad battle's attack phase (`TimerBeforeBattle()` of the level's
// manager, reached through its static `Instance()`), or nothing in a level without one.
template <class Manager = SquadBattleManager>
std::optional<float> SquadTimeBeforeBattle() {
  if constexpr (std::is_void_v<Manager>) {
    return std::nullopt;
  } else {
    Manager* manager = Manager::Instance();
    if (!manager) return std::nullopt;
    return static_cast<float>(manager->TimerBeforeBattle());
  }
}

}  // namespace game
