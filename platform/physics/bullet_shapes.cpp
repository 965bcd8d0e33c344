#include "platform/physics/bullet_shapes.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinimumSize = 1e-3f;
constexpr float kBoxMargin = 0.04f;  // Bullet's default, which rounds box edges this much

}  // namespace

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const vec3 half = glm::max(shape.halfExtents, vec3(kMinimumSize));
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      // The margin lies inside the half extents; a thin box needs a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, kMinimumSize));
    case ColliderShape::Kind::Capsule: {
      const float radius = std::max(shape.radius, kMinimumSize);
      return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, shape.height - 2 * radius));
    }
  }
  return std::make_unique<btSphereShape>(kMinimumSize);
}

}  // namespace engine
