#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The squad battle components, by the names scene files use.
void RegisterSquadComponents(engine::ComponentRegistry& registry);

}  // namespace game
