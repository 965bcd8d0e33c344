/*
 * Checks the trigger test's answer to whether two shapes touch against a table of hand-placed
 * pairs. Each row becomes two Bullet shapes and two poses, and the pair is asked in both orders.
 * Bullet's own contact query then runs on the same shapes, so a wrong expectation in the table
 * shows up as well as a wrong answer.
 */
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/shape_overlap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {
namespace {

ColliderShape Sphere(float radius) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

ColliderShape Capsule(float radius, float height) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  return s;
}

ColliderShape Box(vec3 size) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // Callers give full edge lengths: Box({2, 2, 2}) reaches 1 from its centre.
  s.halfExtents = size * 0.5f;
  return s;
}

// Whether Bullet's own narrow phase finds the shapes touching: the reference the trigger test
// must agree with away from the boundary.
bool BulletFindsContact(btCollisionShape& a, const btTransform& poseA, btCollisionShape& b,
                        const btTransform& poseB) {
  // The world keeps pointers to the three objects declared before it, so they have to be destroyed
  // after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject objectA, objectB;
  objectA.setCollisionShape(&a);
  objectA.setWorldTransform(poseA);
  objectB.setCollisionShape(&b);
  objectB.setWorldTransform(poseB);
  struct Deepest final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet can report points that still have a gap between them, so a point counts as touching
      // at a distance of 0 or less.
      touching = touching || point.getDistance() <= 0;
      return 0;
    }
    bool touching = false;
  } result;
  // Tests the two objects directly, so they need not be added to the world.
  world.contactPairTest(&objectA, &objectB, result);
  return result.touching;
}

struct Case {
  std::string name;
  ColliderShape a;
  ColliderShape b;
  vec3 at;        // b's position; a stands at the origin
  quat turn;      // b's rotation
  bool touching;
};

TEST(ShapeOverlap, TouchingAtTheBoundaryAndApartJustBeyondIt) {
  // glm's constructor takes w first, so this is no rotation.
  const quat upright(1, 0, 0, 0);
  const quat lying = glm::angleAxis(glm::half_pi<float>(), vec3(0, 0, 1));  // Y turned onto -X
  // A turned unit box can reach as far as its half-diagonal, 0.87, so the row for boxes apart uses
  // 3, well beyond 1 + 0.87.
  const quat tilted = glm::angleAxis(0.7f, glm::normalize(vec3(1, 0, 1)));
  // Factors 1% either side of contact: unit spheres meet at 2 and are put at 1.98 and 2.02. The
  // rounded corner has its own numbers. With Bullet's default margin of 0.04, a ball of 0.1 must
  // come within 0.14 of an inner corner at 0.96 on each axis; from 1.05 the distance is 0.156,
  // from 1.02 it is 0.104.
  const float in = 0.99f, out = 1.01f;
  // Capsules of radius 0.5 and height 3: a segment from -1 to 1 along their axis.
  const Case cases[] = {
      {"spheres side by side", Sphere(1), Sphere(1), {2 * in, 0, 0}, upright, true},
      {"spheres apart", Sphere(1), Sphere(1), {2 * out, 0, 0}, upright, false},
      {"sphere on a capsule's cap", Capsule(0.5f, 3), Sphere(0.5f), {0, 1 + in, 0}, upright, true},
      {"sphere above a capsule's cap", Capsule(0.5f, 3), Sphere(0.5f), {0, 1 + out, 0}, upright, false},
      {"sphere at a capsule's side", Capsule(0.5f, 3), Sphere(0.5f), {in, 0.8f, 0}, upright, true},
      {"sphere off a capsule's side", Capsule(0.5f, 3), Sphere(0.5f), {out, 0.8f, 0}, upright, false},
      {"sphere at a lying capsule's end", Sphere(0.5f), Capsule(0.5f, 3), {1 + in, 0, 0}, lying, true},
      {"sphere past a lying capsule's end", Sphere(0.5f), Capsule(0.5f, 3), {1 + out, 0, 0}, lying, false},
      {"short capsule is a sphere", Sphere(0.5f), Capsule(0.5f, 0.6f), {in, 0, 0}, upright, true},
      {"crossed capsules", Capsule(0.5f, 3), Capsule(0.5f, 3), {0, 0.5f, in}, lying, true},
      {"crossed capsules apart", Capsule(0.5f, 3), Capsule(0.5f, 3), {0, 0.5f, out}, lying, false},
      {"parallel capsules", Capsule(0.5f, 3), Capsule(0.5f, 3), {in, 1.5f, 0}, upright, true},
      {"parallel capsules apart", Capsule(0.5f, 3), Capsule(0.5f, 3), {out, 1.5f, 0}, upright, false},
      {"sphere on a box's face", Box({2, 2, 2}), Sphere(0.5f), {1 + 0.5f * in, 0.3f, 0}, upright, true},
      {"sphere off a box's face", Box({2, 2, 2}), Sphere(0.5f), {1 + 0.5f * out, 0.3f, 0}, upright, false},
      // The box's corner is rounded by its margin: a small ball just off it does not touch,
      // where it would touch a sharp corner.
      {"small ball by a box's rounded corner", Box({2, 2, 2}), Sphere(0.1f), {1.05f, 1.05f, 1.05f}, upright, false},
      {"small ball at a box's rounded corner", Box({2, 2, 2}), Sphere(0.1f), {1.02f, 1.02f, 1.02f}, upright, true},
      {"sphere on a turned box", Sphere(0.5f), Box({2, 2, 2}), {0, 1.5f * in, 0}, tilted, true},
      // Pairs with no closed form go through Bullet's GJK.
      {"capsule on a box", Box({2, 2, 2}), Capsule(0.5f, 3), {0, 2.5f * in, 0}, upright, true},
      {"capsule above a box", Box({2, 2, 2}), Capsule(0.5f, 3), {0, 2.5f * out, 0}, upright, false},
      {"boxes", Box({2, 2, 2}), Box({1, 1, 1}), {1.5f * in, 0, 0}, tilted, true},
      {"boxes apart", Box({2, 2, 2}), Box({1, 1, 1}), {3, 0, 0}, tilted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same Bullet shapes serve all three checks, so their margins are alike in each, and these
    // pointers keep them alive until the last.
    const std::unique_ptr<btConvexShape> a = MakeBulletShape(c.a);
    const std::unique_ptr<btConvexShape> b = MakeBulletShape(c.b);
    const btTransform poseA = btTransform::getIdentity();
    // btQuaternion takes w last, unlike glm's constructor.
    const btTransform poseB(btQuaternion(c.turn.x, c.turn.y, c.turn.z, c.turn.w), btVector3(c.at.x, c.at.y, c.at.z));
    EXPECT_EQ(ShapesTouch(TouchShape::Of(*a), poseA, TouchShape::Of(*b), poseB), c.touching);
    // Swapping the shapes along with their poses must not change the answer, also for mixed kinds
    // such as a sphere and a box.
    EXPECT_EQ(ShapesTouch(TouchShape::Of(*b), poseB, TouchShape::Of(*a), poseA), c.touching);
    EXPECT_EQ(BulletFindsContact(*a, poseA, *b, poseB), c.touching);
  }
}

}  // namespace
}  // namespace engine::testing
