#pragma once

#include "app/autoplay/mode_bot.h"
#include "platform/scene/component_registry.h"

#include <memory>
#include <span>
#include <string_view>

namespace engine {
class World;
}

namespace game_app {

// A mode of play as the game at large sees it. Registration and autoplay read the table of
// these, so a new mode is its folder under modes/ and one row of the table.
struct GameMode {
  std::string_view name;  // as reports and the autoplay lines print it
  void (*registerComponents)(engine::ComponentRegistry& registry);
  // True when the scenes loaded now run this mode (in practice: they hold its manager); none
  // while the mode has no scene of its own, so it is never recognised.
  bool (*recognise)(const engine::World& world);
  // A fresh bot that plays the mode; none while the mode has no bot.
  std::unique_ptr<ModeBot> (*makeBot)();
};

// Every mode, in the order they are tried when a scene is recognised.
std::span<const GameMode> GameModes();

}  // namespace game_app
