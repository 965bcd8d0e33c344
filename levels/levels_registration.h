#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The level rule components, by the names scene files use.
void RegisterLevelsComponents(engine::ComponentRegistry& registry);

}  // namespace game
