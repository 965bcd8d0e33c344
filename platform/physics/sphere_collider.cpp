/*
 * Turns a sphere's local centre and radius into a world-scaled shape; a scale of (1, -3, 2) makes
 * radius 0.5 into 1.5 and flips the centre's y.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/schema.h"

#include <cmath>

namespace engine {

void SphereCollider::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("center", center);
  s.Field("radius", radius);
}

ColliderShape SphereCollider::WorldShape(vec3 worldScale) const {
  const vec3 a = glm::abs(worldScale);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center * worldScale;
  shape.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
  return shape;
}

}  // namespace engine
