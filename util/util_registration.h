/*
 * Declares the single entry point for registering the util components.
 */
#pragma once

#include "platform/scene/component_registry.h"

namespace game {

void RegisterUtilComponents(engine::ComponentRegistry& registry);

}  // namespace game
