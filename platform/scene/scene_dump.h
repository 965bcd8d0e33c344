#pragma once

#include "platform/core/schema.h"
#include "platform/core/world.h"

namespace engine {

class TemplateLibrary;

// Every object of the live scenes (the loaded ones and the survivors), in hierarchy order:
// its scene, path, active flags, world position and rotation (Euler degrees), and each
// component's type, enabled flag and listed fields with their current values, written as a
// scene file writes them (references as "@Path", "@Path#Type", "@template:Name").
// Numbers are the shortest text that reads back as the same float, so dumps diff cleanly.
Json DumpScenes(const World& world, const TemplateLibrary* templates);

}  // namespace engine
