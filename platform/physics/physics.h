#pragma once

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/physics_world.h"

#include <limits>
#include <optional>

namespace engine {

// The running engine's physics, for game code.
class Physics {
 public:
  // The nearest collider along the ray within `maxDistance`, or none; none too when the
  // engine has no physics installed.
  static std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           LayerMask layerMask = LayerMask::Everything(),
                                           bool ignoreTriggers = false);
  static vec3 Gravity();
};

}  // namespace engine
