#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The combat unit components, by the names scene files use.
void RegisterUnitsComponents(engine::ComponentRegistry& registry);

}  // namespace game
