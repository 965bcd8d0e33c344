/*
 * Casts rays at a row of colliders along +Z and checks which one answers. The row is built and
 * stepped once before each test, so a test starts from colliders already in the simulation and
 * adds or changes its own. A query gives an optional hit, which a helper turns into a name so that
 * hits and misses compare alike.
 */
#include "tests/platform/physics/physics_fixture.h"

#include "platform/core/world.h"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Along +Z from the origin: a trigger at 3, a box on layer 5 at 6, a box on layer 0 at 10.
  RaycastTest() {
    With<SphereCollider>(Make("Volume", {0, 0, 3}), true);
    SceneObject& cell = Make("Cell", {0, 0, 6});
    cell.SetLayer(5);
    With<BoxCollider>(cell);
    With<BoxCollider>(Make("Wall", {0, 0, 10})).size = {4, 4, 2};
    StepOnce();
  }
  std::string HitName(vec3 origin, vec3 direction, float maxDistance, LayerMask mask, bool ignoreTriggers) {
    auto hit = Physics::Raycast(origin, direction, maxDistance, mask, ignoreTriggers);
    return hit ? hit->collider->Name() : "none";
  }
};

// Layer n is bit n, so Layers({5}) gives 32. Bits are added to a default mask, which therefore has
// to start empty.
LayerMask Layers(std::initializer_list<int> layers) {
  LayerMask m;
  for (int l : layers) m.bits |= 1u << l;
  return m;
}

TEST_F(RaycastTest, TheNearestColliderThatTheMaskAndTriggerChoiceLetThroughIsHit) {
  struct Case {
    LayerMask mask;
    bool ignoreTriggers;
    float maxDistance;
    const char* expected;
  };
  const float far = 100;
  // Layer 5 shuts out Volume even where triggers are let through: a collider has to pass both the
  // mask and the trigger choice.
  const Case cases[] = {
      {LayerMask::Everything(), false, far, "Volume"},
      {LayerMask::Everything(), true, far, "Cell"},
      {Layers({0}), true, far, "Wall"},
      {Layers({5}), false, far, "Cell"},
      {Layers({3}), false, far, "none"},
      {LayerMask::Everything(), true, 5.4f, "none"},  // the cell's face is at 5.5
      {LayerMask::Everything(), true, 5.6f, "Cell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.ignoreTriggers), c.expected);
  }
}

TEST_F(RaycastTest, AHitGivesPointDistanceAndNormal) {
  // Unnormalised direction, from the side, onto the wall's left face at x = -2.
  auto hit = Physics::Raycast({-10, 0.5f, 10}, {3, 0, 0}, 50, Layers({0}), true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "Wall");
  // From x = -10 to the face at -2 is 8 in world units; the direction's length of 3 must not scale
  // it.
  EXPECT_NEAR(hit->distance, 8, 1e-3f);
  EXPECT_NEAR(hit->point.x, -2, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
}

TEST_F(RaycastTest, NothingIsHitByDegenerateRaysOrWithoutPhysics) {
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -5));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {NAN, 0, 1}, 100));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // no limit by default
  // Making an engine without physics is enough for the static query to find nothing, though the
  // same ray hit just above. It has to stay last, or the checks before it would lose their
  // colliders.
  Engine bare;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

TEST_F(RaycastTest, ColliderChangesAreSeenFromTheirFirstStepAndNewCollidersAtOnce) {
  // Post's near face at z = 0.5 puts it before the whole row, so the name returned tells whether
  // the query still sees it there.
  SceneObject& post = Make("Post", {0, 0, 1});
  With<BoxCollider>(post);
  // Enabled this frame: hit at once.
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything(), true), "Post");
  // Moved out of the way: still there until the next step.
  post.GetTransform().SetPosition({50, 0, 0});
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything(), true), "Post");
  StepOnce();
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything(), true), "Cell");
  // Disabled: gone at once.
  GetWorld().Find("Cell")->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything(), true), "Wall");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
  EXPECT_EQ(HitName({0, 0, 6}, {0, 0, 1}, 100, LayerMask::Everything(), true), "Wall");
  EXPECT_EQ(HitName({0, 0, 3}, {0, 0, 1}, 100, LayerMask::Everything(), false), "Cell");
}

TEST_F(RaycastTest, AHitOnABodyNamesTheColliderHit) {
  SceneObject& cart = Make("Cart", {20, 0, 0});
  // Both colliders share the name Cart, so the checks below compare pointers instead.
  auto& back = With<SphereCollider>(cart);
  auto& front = With<BoxCollider>(cart);
  front.center = {0, 0, 2};
  cart.AddComponent<Rigidbody>().isKinematic = true;
  auto onFront = Physics::Raycast({20, 0, 10}, {0, 0, -1}, 100);
  auto onBack = Physics::Raycast({20, 0, -10}, {0, 0, 1}, 100);
  ASSERT_TRUE(onFront && onBack);
  EXPECT_EQ(onFront->collider.Get(), &front);
  // The box is centred at z = 2 and its face is at 2.5, so a ray from z = 10 travels 7.5.
  EXPECT_NEAR(onFront->distance, 10 - 2.5f, 1e-3f);
  EXPECT_EQ(onBack->collider.Get(), &back);
}

}  // namespace
}  // namespace engine::testing
