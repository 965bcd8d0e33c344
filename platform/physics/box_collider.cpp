/*
 * Describes a box's fields to the schema and scales them for physics.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/schema.h"

namespace engine {

void BoxCollider::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("center", center);
  s.Field("size", size);
}

ColliderShape BoxCollider::WorldShape(vec3 worldScale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center * worldScale;
  // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
  shape.halfExtents = glm::abs(size * worldScale) * 0.5f;
  return shape;
}

}  // namespace engine
