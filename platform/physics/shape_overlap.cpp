#include "platform/physics/shape_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace engine {
namespace {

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
  if (IsRound(a) && IsRound(b)) return RoundsTouch(AsRoundSegment(a, poseA), AsRoundSegment(b, poseB));
  using Kind = TouchShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Box) return SphereTouchesBox(poseA.getOrigin(), a.radius, b, poseB);
  if (b.kind == Kind::Sphere && a.kind == Kind::Box) return SphereTouchesBox(poseB.getOrigin(), b.radius, a, poseA);
  if (!a.shape || !b.shape || !a.shape->isConvex() || !b.shape->isConvex()) return false;
  return ConvexTouch(static_cast<const btConvexShape&>(*a.shape), poseA,
                     static_cast<const btConvexShape&>(*b.shape), poseB);
}

}  // namespace engine
