#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The merge-and-fight components, by the names scene files use.
void RegisterMergeComponents(engine::ComponentRegistry& registry);

}  // namespace game
