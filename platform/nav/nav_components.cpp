/*
 * Registers the agent and surface components, so that scene files can refer to them by name.
 */
#include "platform/nav/nav_components.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/component_registry.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavAgent>();
  registry.Register<NavSurface>();
}

}  // namespace engine
