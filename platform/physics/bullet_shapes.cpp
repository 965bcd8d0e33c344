#include "platform/physics/bullet_shapes.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinimumSize = 1e-3f;
constexpr float kBoxMargin = 0.04f;  // Bullet's default, which rounds box edges this much

// At least the minimum, and the minimum for what is not a number.
float Size(float value) { return value > kMinimumSize ? value : kMinimumSize; }

}  // namespace

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const vec3 half(Size(shape.halfExtents.x), Size(shape.halfExtents.y), Size(shape.halfExtents.z));
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      // The margin lies inside the half extents; a thin box needs a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(Size(shape.radius));
    case ColliderShape::Kind::Capsule: {
      const float radius = Size(shape.radius);
      const float cylinder = shape.height - 2 * radius;
      return std::make_unique<btCapsuleShape>(radius, cylinder > 0 ? cylinder : 0.0f);
    }
  }
  return std::make_unique<btSphereShape>(kMinimumSize);
}

}  // namespace engine
