#pragma once

#include "platform/core/math.h"

namespace engine {

// A collider's shape in world units: scaled by its object's world scale and placed in the
// object's frame (position and rotation, no scale). The physics world builds Bullet shapes
// from it; anything else that needs the geometry (a navigation bake) can read it too.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  vec3 center{0, 0, 0};       // offset from the object's position, in its rotated frame
  vec3 halfExtents{0, 0, 0};  // box
  float radius = 0;           // sphere and capsule
  float height = 0;           // capsule, end to end, along the object's Y axis

  bool operator==(const ColliderShape&) const = default;
  // Volume, for weighting the automatic centre of mass of a body with several colliders.
  float Volume() const;
};

}  // namespace engine
