#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The golem siege components, by the names scene files use.
void RegisterGolemComponents(engine::ComponentRegistry& registry);

}  // namespace game
