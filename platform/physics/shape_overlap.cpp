#include "platform/physics/shape_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace engine {
namespace {

// A sphere or a capsule: the points within `radius` of the segment p..q (p == q for a sphere).
struct RoundSegment {
  btVector3 p;
  btVector3 q;
  btScalar radius;
};

bool AsRoundSegment(const btCollisionShape& shape, const btTransform& pose, RoundSegment& out) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      out = {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 half(0, 0, 0);
      half[capsule.getUpAxis()] = capsule.getHalfHeight();
      out = {pose * half, pose * -half, capsule.getRadius()};
      return true;
    }
    default:
      return false;
  }
}

// The squared distance between segments p1..q1 and p2..q2; either may be a point.
btScalar SegmentDistanceSquared(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                const btVector3& q2) {
  constexpr btScalar kTiny = btScalar(1e-12);
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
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
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// A box is rounded by its margin: the inner box grown by a ball of that radius.
bool SphereTouchesBox(const RoundSegment& sphere, const btBoxShape& box, const btTransform& pose) {
  const btVector3 local = pose.invXform(sphere.p);
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  btVector3 outside(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis)
    outside[axis] = std::max(btFabs(local[axis]) - half[axis], btScalar(0));
  const btScalar reach = sphere.radius + box.getMargin();
  return outside.length2() <= reach * reach;
}

// Collects the distance Bullet's GJK reports (negative when the shapes overlap).
struct Distance final : btDiscreteCollisionDetectorInterface::Result {
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    found = true;
    distance = std::min(distance, depth);
  }
  bool found = false;
  btScalar distance = BT_LARGE_FLOAT;
};

bool ConvexTouch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                 const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  Distance result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.found && result.distance <= 0;
}

}  // namespace

bool ShapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                 const btTransform& poseB) {
  RoundSegment ra, rb;
  const bool roundA = AsRoundSegment(a, poseA, ra);
  const bool roundB = AsRoundSegment(b, poseB, rb);
  if (roundA && roundB) {
    const btScalar reach = ra.radius + rb.radius;
    return SegmentDistanceSquared(ra.p, ra.q, rb.p, rb.q) <= reach * reach;
  }
  if (roundA && ra.p == ra.q && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return SphereTouchesBox(ra, static_cast<const btBoxShape&>(b), poseB);
  if (roundB && rb.p == rb.q && a.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return SphereTouchesBox(rb, static_cast<const btBoxShape&>(a), poseA);
  if (!a.isConvex() || !b.isConvex()) return false;
  return ConvexTouch(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
}

}  // namespace engine
