#pragma once

// Every group of the game's small helpers at once: Extensions (vectors and numbers, random
// points, text forms, hierarchy, collections), Transform_Extension and StaticExtensions.

#include "util/extensions_collections.h"
#include "util/extensions_hierarchy.h"
#include "util/extensions_math.h"
#include "util/extensions_random.h"
#include "util/extensions_text.h"
#include "util/static_extensions.h"
#include "util/transform_extension.h"
