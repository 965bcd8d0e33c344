#pragma once

#include "platform/core/math.h"

#include <optional>
#include <string_view>

namespace engine {
class Button;
class SceneObject;
class World;
}  // namespace engine

namespace game_app {

// What a bot can aim at: buttons it reads off the screen and world points the main camera shows.

// The interactable button of an active object whose click calls `method` by name, or nullptr.
engine::Button* ButtonCalling(engine::World& world, std::string_view method);
// The first interactable button in the hierarchy of `root`, or nullptr.
engine::Button* ButtonUnder(engine::SceneObject& root);
// Where a tap presses `button`: the centre of its rectangle, when it is fully shown (not fading
// in) and nothing covers it there.
std::optional<engine::vec2> TapPointOf(engine::World& world, engine::Button& button);
// Where the main camera shows a world point, when there is a main camera and the point is in
// front of it and on the screen.
std::optional<engine::vec2> ScreenPointOf(engine::vec3 world);

}  // namespace game_app
