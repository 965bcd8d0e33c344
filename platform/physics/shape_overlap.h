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

// A sphere or a capsule: the points within `radius` of the segment p..q (p == q for a sphere).
// The trigger pass works one out per collider and step, not per pair.
struct RoundSegment {
  btVector3 p;
  btVector3 q;
  btScalar radius;
};

inline bool IsRound(const TouchShape& shape) {
  return shape.kind == TouchShape::Kind::Sphere || shape.kind == TouchShape::Kind::Capsule;
}

// `shape` must be round.
inline RoundSegment AsRoundSegment(const TouchShape& shape, const btTransform& pose) {
  if (shape.kind == TouchShape::Kind::Sphere) return {pose.getOrigin(), pose.getOrigin(), shape.radius};
  const btVector3 half = pose.getBasis().getColumn(1) * shape.half[1];
  return {pose.getOrigin() + half, pose.getOrigin() - half, shape.radius};
}

// The squared distance from point p1 to segment p2..q2.
[[gnu::always_inline]] inline btScalar PointSegmentDistanceSquared(const btVector3& p1, const btVector3& p2,
                                                                   const btVector3& q2) {
  constexpr btScalar kTiny = btScalar(1e-12);
  const btVector3 d2 = q2 - p2, r = p1 - p2;
  const btScalar e = d2.length2();
  if (e <= kTiny) return r.length2();
  const btScalar t = btClamped(d2.dot(r) / e, btScalar(0), btScalar(1));
  return (p1 - (p2 + d2 * t)).length2();
}

// The squared distance between segments p1..q1 and p2..q2; either may be a point.
inline btScalar SegmentDistanceSquared(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                       const btVector3& q2) {
  constexpr btScalar kTiny = btScalar(1e-12);
  const btVector3 d1 = q1 - p1;
  const btScalar a = d1.length2();
  if (a <= kTiny) return PointSegmentDistanceSquared(p1, p2, q2);
  const btVector3 d2 = q2 - p2, r = p1 - p2;
  const btScalar e = d2.length2(), f = d2.dot(r), c = d1.dot(r);
  btScalar s = 0, t = 0;
  if (e <= kTiny) {
    s = btClamped(-c / a, btScalar(0), btScalar(1));
  } else {
    const btScalar b = d1.dot(d2), denominator = a * e - b * b;
    // Parallel segments (denominator 0): any s will do, 0 is as good as the rest.
    s = denominator > kTiny ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
    t = (b * s + f) / e;
    if (t < 0) {
      t = 0;
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else if (t > 1) {
      t = 1;
      s = btClamped((b - c) / a, btScalar(0), btScalar(1));
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Whether two round shapes touch, `a` the one registered first (two segments do not come out
// the same to the last bit either way round).
inline bool RoundsTouch(const RoundSegment& a, const RoundSegment& b) {
  const btScalar reach = a.radius + b.radius;
  return SegmentDistanceSquared(a.p, a.q, b.p, b.q) <= reach * reach;
}

// A sphere at `centre` against a round shape: the same either way round.
[[gnu::always_inline]] inline bool PointTouches(const btVector3& centre, btScalar radius, const RoundSegment& b) {
  const btScalar reach = radius + b.radius;
  return PointSegmentDistanceSquared(centre, b.p, b.q) <= reach * reach;
}

}  // namespace engine
