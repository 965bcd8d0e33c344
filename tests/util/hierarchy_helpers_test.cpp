/*
 * Checks helpers that work on object trees and positions: clearing children, setting layers,
 * walking up to a root or tag, finding the nearest transform, turning about the up axis and
 * measuring on the ground plane. The tests build small trees in a real world through the fixture's
 * Make. Destruction takes effect at the end of a frame, so tests that depend on it run one and
 * watch the objects through Ref, which then tests false.
 */
#include "util/extensions_hierarchy.h"
#include "util/static_extensions.h"
#include "util/transform_extension.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::vec3;

class HierarchyHelpers : public ::testing::Test {
 protected:
  // The tests pass the name "Units" or the number 5 and expect these layer numbers on the objects.
  HierarchyHelpers() {
    engine.GetWorld().Layers().SetLayerName(3, "Units");
    engine.GetWorld().Layers().SetLayerName(5, "product");
  }
  // The position is set after parenting and is a world position, so a child at {6, 1, 0} under a
  // root at {5, 0, 0} stands one unit from it in x and y.
  SceneObject& Make(const char* name, SceneObject* parent = nullptr, vec3 position = {0, 0, 0}) {
    SceneObject& o = engine.GetWorld().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetPosition(position);
    return o;
  }
  engine::Engine engine;
};

TEST_F(HierarchyHelpers, ClearChildrenDetachesAtOnceAndDestroysAtTheFrameEnd) {
  SceneObject& root = Make("Root", nullptr, {5, 0, 0});
  SceneObject& a = Make("A", &root, {6, 1, 0});
  SceneObject& b = Make("B", &root, {7, 2, 0});
  Ref<SceneObject> refA = a, refB = b;
  Extensions::ClearChildren(root.GetTransform());
  EXPECT_EQ(root.GetTransform().ChildCount(), 0);
  // Both objects must still exist here, because the next lines read them through plain references
  // that dangle after the frame.
  ASSERT_TRUE(refA && refB);
  EXPECT_EQ(a.GetTransform().Parent(), nullptr);
  // Detaching keeps the world position: B stays at {7, 2, 0} although its former root stood at x =
  // 5.
  EXPECT_EQ(b.GetTransform().Position(), vec3(7, 2, 0));
  engine.Frame();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
}

TEST_F(HierarchyHelpers, SetLayerLeavesTheRootAlone) {
  SceneObject& root = Make("Root");
  SceneObject& child = Make("Child", &root);
  SceneObject& grandchild = Make("Grandchild", &child);
  // With false the layer reaches the direct children and stops there; with true, below, it goes
  // down to the grandchild too.
  Extensions::SetLayer(root.GetTransform(), "Units", false);
  EXPECT_EQ(root.Layer(), 0);
  EXPECT_EQ(child.Layer(), 3);
  EXPECT_EQ(grandchild.Layer(), 0);
  Extensions::SetLayer(root.GetTransform(), 5, true);
  EXPECT_EQ(root.Layer(), 0);
  EXPECT_EQ(child.Layer(), 5);
  EXPECT_EQ(grandchild.Layer(), 5);

  // Without children there is nothing to set, and the object itself keeps layer 0.
  SceneObject& alone = Make("Alone");
  Extensions::SetLayer(alone.GetTransform(), "Units", true);
  EXPECT_EQ(alone.Layer(), 0);

  // The error is expected, so echoing is off just around the call, while the capture still counts
  // it. An unknown name leaves the layers as they were.
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  Extensions::SetLayer(root.GetTransform(), "Nowhere", true);
  engine::Log::SetEcho(true);
  EXPECT_EQ(child.Layer(), 5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no layer named 'Nowhere'"), 1);
}

TEST_F(HierarchyHelpers, RootAndTagWalksGoUpward) {
  SceneObject& root = Make("Root");
  SceneObject& mid = Make("Mid", &root);
  SceneObject& leaf = Make("Leaf", &mid);
  // The tag sits in the middle: the leaf finds it above, Mid finds it on itself, and the root does
  // not, as the search never goes down. Case matters.
  mid.SetTag("Player");
  EXPECT_EQ(Transform_Extension::RootParent(&leaf.GetTransform()), &root.GetTransform());
  EXPECT_EQ(Transform_Extension::RootParent(&root.GetTransform()), &root.GetTransform());
  EXPECT_EQ(Transform_Extension::RootParent(nullptr), nullptr);
  EXPECT_TRUE(Transform_Extension::CheckTagInHierarchy(leaf.GetTransform(), "Player"));
  EXPECT_TRUE(Transform_Extension::CheckTagInHierarchy(mid.GetTransform(), "Player"));
  EXPECT_FALSE(Transform_Extension::CheckTagInHierarchy(root.GetTransform(), "Player"));
  EXPECT_FALSE(Transform_Extension::CheckTagInHierarchy(leaf.GetTransform(), "player"));
}

TEST_F(HierarchyHelpers, NearestTransformGivesTiesToTheEarlier) {
  Transform& east = Make("East", nullptr, {2, 0, 0}).GetTransform();
  Transform& west = Make("West", nullptr, {-2, 0, 0}).GetTransform();
  Transform& high = Make("High", nullptr, {0, 1.5f, 0}).GetTransform();  // Y counts: full 3D distance
  // At distance 0.1 this one would win if it still counted, so the last check shows that an
  // emptied Ref is passed over.
  Transform& gone = Make("Gone", nullptr, {0, 0.1f, 0}).GetTransform();
  const vec3 origin{0, 0, 0};
  EXPECT_EQ(Transform_Extension::NearestTransform(origin, std::vector<Transform*>{&east, &west}), &east);
  EXPECT_EQ(Transform_Extension::NearestTransform(origin, std::vector<Transform*>{&west, &east}), &west);
  EXPECT_EQ(Transform_Extension::NearestTransform(origin, std::vector<Transform*>{&east, &high}), &high);
  EXPECT_EQ(Transform_Extension::NearestTransform(origin, std::vector<Transform*>{}), nullptr);
  std::vector<Ref<Transform>> refs{east, gone, west};
  engine::Destroy(gone.Owner());
  // Destroy takes effect at the frame's end; until then the Ref would still lead to the object.
  // East and West then tie at distance 2, and East comes first.
  engine.Frame();
  EXPECT_EQ(Transform_Extension::NearestTransform(origin, refs), &east);
}

TEST_F(HierarchyHelpers, LookXZTurnsOnlyAboutUp) {
  struct Case {
    vec3 startEuler;
    vec3 target;
    float yaw;  // expected
  };
  const Case cases[] = {
      {{0, 0, 0}, {5, 0, 0}, 90},      // +Z toward +X is a positive yaw
      {{0, 0, 0}, {-5, 3, 0}, 270},    // height is ignored
      {{0, 0, 0}, {0, 0, -5}, 180},
      {{0, 90, 0}, {0, 0, 5}, 0},
      {{20, 0, 0}, {5, 0, 5}, 45},     // pitch stays as it was
      {{0, 30, 0}, {0, 9, 0}, 30},     // straight above: no turn
  };
  for (const Case& c : cases) {
    // A new object at the origin for each row, so no turn carries over from the row before.
    Transform& t = Make("Looker").GetTransform();
    t.SetEulerAngles(c.startEuler);
    Transform_Extension::LookXZ(t, c.target);
    const vec3 e = t.EulerAngles();
    // Brings a negative yaw into 0 to 360, so -90 becomes 270.
    const float yaw = std::fmod(e.y + 360.0f, 360.0f);
    // Measures the shorter way round the circle: 359.999 against an expected 0 differs by 0.001,
    // not by 359.999.
    EXPECT_NEAR(std::min(std::abs(yaw - c.yaw), 360 - std::abs(yaw - c.yaw)), 0, 0.01f)
        << "toward (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")";
    EXPECT_NEAR(e.x, c.startEuler.x, 0.01f);
    EXPECT_NEAR(e.z, c.startEuler.z, 0.01f);
  }
  Transform& t = Make("Turner").GetTransform();
  Transform& target = Make("Target", nullptr, {-3, 0, 3}).GetTransform();
  // The target lies equally far toward -X and +Z, a yaw of -45 degrees, expected as 315.
  Transform_Extension::Rotate_LookTargetXZ(t, target);
  EXPECT_NEAR(t.EulerAngles().y, 315, 0.01f);
}

TEST_F(HierarchyHelpers, GroundPlaneDistancesIgnoreY) {
  // From (1, 1) to (4, 5) on the ground is 3 by 4, so the distance is 5 whatever the heights.
  Transform& t = Make("T", nullptr, {1, 50, 1}).GetTransform();
  EXPECT_FLOAT_EQ(Transform_Extension::DistanceXZ(t, vec3(4, -7, 5)), 5);
  EXPECT_FLOAT_EQ(StaticExtensions::DistanceXZ(vec3(1, 9, 1), vec3(4, 0, 5)), 5);
  // Given a transform, the result is a vec2 of x and z; given a vec3, it stays a vec3 with y set
  // to 0.
  EXPECT_EQ(StaticExtensions::PositionXZ(t), engine::vec2(1, 1));
  EXPECT_EQ(StaticExtensions::PositionXZ(vec3(1, 2, 3)), vec3(1, 0, 3));
  EXPECT_EQ(StaticExtensions::ResetToZero_Y(vec3(-1, 2, 3)), vec3(-1, 0, 3));
}

}  // namespace
}  // namespace game
