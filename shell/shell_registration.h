/*
 * Declares the one call that enters the shell's component types in a caller's registry.
 */
#pragma once

#include "platform/scene/component_registry.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
