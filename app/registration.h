#pragma once

#include "platform/scene/component_registry.h"

namespace game_app {

// Every component type that scene and template files may name, folder by folder.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace game_app
