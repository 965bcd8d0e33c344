#pragma once

// Whether two collider shapes touch, for trigger pairs. Internal to platform/physics.

#include <btBulletDynamicsCommon.h>

namespace engine {

// True when the shapes, placed at their poses, touch or overlap (distance at most 0), the
// margins of Bullet's shapes included. Spheres and capsules against each other and spheres
// against boxes are worked out in closed form; any other pair goes to Bullet's GJK, once,
// without a contact cache.
bool ShapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                 const btTransform& poseB);

}  // namespace engine
