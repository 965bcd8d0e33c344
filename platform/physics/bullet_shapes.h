#pragma once

// Bullet shapes of collider shapes. Internal to platform/physics.

#include "platform/physics/collider_shape.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

// The shape around its own centre (the collider's centre offset is placed by the caller).
// Degenerate sizes are held at a small minimum, as Bullet cannot collide a flat or empty shape.
std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& shape);

}  // namespace engine
