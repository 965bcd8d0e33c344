#pragma once

namespace engine {

class ComponentRegistry;

// The navigation component types, by the names scene files use.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
