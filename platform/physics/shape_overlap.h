#pragma once

// Whether two collider shapes touch, for trigger pairs. Internal to platform/physics.

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine {

// What the overlap test reads of a Bullet shape, copied out once when the collider is built so
// that the test of a candidate pair stays within the collider's record.
struct TouchShape {
  enum class Kind : uint8_t { Sphere, Capsule, Box, Other };

  static TouchShape Of(const btCollisionShape& shape);

  const btCollisionShape* shape = nullptr;
  Kind kind = Kind::Other;
  float radius = 0;  // sphere and capsule; for a box its margin, by which its edges are rounded
  float half[3] = {0, 0, 0};  // capsule: half its segment along Y in [1]; box: inner half extents
};

// True when the shapes, placed at their poses, touch or overlap (distance at most 0), the
// margins of Bullet's shapes included. Spheres and capsules against each other and spheres
// against boxes are worked out in closed form; any other pair goes to Bullet's GJK, once,
// without a contact cache.
bool ShapesTouch(const TouchShape& a, const btTransform& poseA, const TouchShape& b,
                 const btTransform& poseB);

}  // namespace engine
