/*
 * Computes a shape's volume from its kind, reading only the sizes that kind uses.
 */
#include "platform/physics/collider_shape.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {

float ColliderShape::Volume() const {
  constexpr float pi = glm::pi<float>();
  switch (kind) {
    case Kind::Box:
      return 8 * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere:
      return 4.0f / 3.0f * pi * radius * radius * radius;
    case Kind::Capsule:
      // Radius 1, height 4: sphere 4.19 plus a cylinder of length 2, 6.28.
      return 4.0f / 3.0f * pi * radius * radius * radius +
             pi * radius * radius * std::max(0.0f, height - 2 * radius);
  }
  return 0;
}

}  // namespace engine
