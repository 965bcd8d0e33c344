/*
 * Turns a capsule's fields into a world-unit shape and lists them for the schema. Sizes drop the
 * scale's sign; the centre keeps it.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/schema.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("center", center);
  s.Field("radius", radius);
  s.Field("height", height);
}

ColliderShape CapsuleCollider::WorldShape(vec3 worldScale) const {
  const vec3 a = glm::abs(worldScale);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center * worldScale;
  shape.radius = std::abs(radius) * std::max(a.x, a.z);
  // Radius 0.5, height 1, scale (2, 1, 1): radius 1, height raised to 2.
  shape.height = std::max(std::abs(height) * a.y, 2 * shape.radius);
  return shape;
}

}  // namespace engine
