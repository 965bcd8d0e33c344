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

RoundSegment AsRoundSegment(const TouchShape& shape, const btTransform& pose) {
  if (shape.kind == TouchShape::Kind::Sphere) return {pose.getOrigin(), pose.getOrigin(), shape.radius};
  const btVector3 half = pose.getBasis().getColumn(1) * shape.half[1];
  return {pose.getOrigin() + half, pose.getOrigin() - half, shape.radius};
}

bool Round(const TouchShape& shape) {
  return shape.kind == TouchShape::Kind::Sphere || shape.kind == TouchShape::Kind::Capsule;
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
bool SphereTouchesBox(const btVector3& centre, btScalar radius, const TouchShape& box,
                      const btTransform& pose) {
  const btVector3 local = pose.invXform(centre);
  btVector3 outside(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis)
    outside[axis] = std::max(btFabs(local[axis]) - box.half[axis], btScalar(0));
  const btScalar reach = radius + box.radius;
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

// Kept out of line: its solvers take a large stack frame that the closed forms, the common
// case, would otherwise set up on every call.
[[gnu::noinline]] bool ConvexTouch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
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

TouchShape TouchShape::Of(const btCollisionShape& shape) {
  TouchShape t;
  t.shape = &shape;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      t.kind = Kind::Sphere;
      t.radius = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      if (capsule.getUpAxis() != 1) break;  // ours stand along Y; any other takes the long way
      t.kind = Kind::Capsule;
      t.radius = capsule.getRadius();
      t.half[1] = capsule.getHalfHeight();
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      t.kind = Kind::Box;
      t.radius = box.getMargin();
      for (int axis = 0; axis < 3; ++axis) t.half[axis] = box.getHalfExtentsWithoutMargin()[axis];
      break;
    }
    default:
      break;
  }
  return t;
}

bool ShapesTouch(const TouchShape& a, const btTransform& poseA, const TouchShape& b,
                 const btTransform& poseB) {
  if (Round(a) && Round(b)) {
    const RoundSegment ra = AsRoundSegment(a, poseA), rb = AsRoundSegment(b, poseB);
    const btScalar reach = ra.radius + rb.radius;
    return SegmentDistanceSquared(ra.p, ra.q, rb.p, rb.q) <= reach * reach;
  }
  using Kind = TouchShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Box) return SphereTouchesBox(poseA.getOrigin(), a.radius, b, poseB);
  if (b.kind == Kind::Sphere && a.kind == Kind::Box) return SphereTouchesBox(poseB.getOrigin(), b.radius, a, poseA);
  if (!a.shape || !b.shape || !a.shape->isConvex() || !b.shape->isConvex()) return false;
  return ConvexTouch(static_cast<const btConvexShape&>(*a.shape), poseA,
                     static_cast<const btConvexShape&>(*b.shape), poseB);
}

}  // namespace engine
