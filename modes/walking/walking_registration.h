#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The walking-monster components, by the names scene files use.
void RegisterWalkingComponents(engine::ComponentRegistry& registry);

}  // namespace game
