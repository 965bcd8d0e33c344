#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The gathering and building components, by the names scene files use.
void RegisterGatheringComponents(engine::ComponentRegistry& registry);

}  // namespace game
