/*
 * Checks which colliders the physics world takes in, which per-scene world holds them and when
 * they leave. The cases on templates, scenes and bad transforms build objects, run a step and then
 * read counts, events, logs or ray hits. Two cases make an engine of their own, to install physics
 * late and to tear everything down. Shape scaling is checked straight on the components, with no
 * step.
 */
#include "tests/platform/physics/physics_fixture.h"

#include "platform/core/instantiate.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"
#include "platform/physics/register_physics.h"
#include "platform/scene/component_registry.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class PhysicsWorldTest : public PhysicsTest {};

TEST_F(PhysicsWorldTest, TemplatesNeverTakePartButTheirCopiesDo) {
  SceneObject& t = GetWorld().CreateTemplate("Crate");
  With<BoxCollider>(t);
  t.AddComponent<Rigidbody>();
  StepOnce();
  EXPECT_EQ(physics.ColliderCount(), 0u);
  EXPECT_EQ(physics.SceneWorldCount(), 0u);
  SceneObject& copy = Instantiate(t);
  StepOnce();
  EXPECT_EQ(physics.ColliderCount(), 1u);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10)->collider->Owner().IsTemplate());
  // Destruction waits for the end of the frame, so the count is read after one more step.
  GetWorld().Destroy(copy);
  StepOnce();
  EXPECT_EQ(physics.ColliderCount(), 0u);
}

TEST_F(PhysicsWorldTest, EachSceneHasItsOwnWorldWhichGoesWithTheScene) {
  World& w = GetWorld();
  Scene& level = w.CreateScene("Level");
  SceneObject& inLevel = w.CreateObjectIn(level, "Zone", nullptr, true);
  With<SphereCollider>(inLevel, true);
  Listen(inLevel);
  SceneObject& here = Make("Ball", {0, 0, 0});
  With<SphereCollider>(here);
  Listen(here);
  StepOnce();
  // Same place, different scenes: they do not meet.
  EXPECT_EQ(physics.SceneWorldCount(), 2u);
  EXPECT_TRUE(TakeEvents().empty());
  // Moved into the survivors with its root, the ball leaves its scene's world for theirs.
  SceneObject& keeper = w.CreateObjectIn(level, "Keeper", nullptr, true);
  // As a child of Keeper, Carried has to change scene along with its root when the root is marked
  // to survive loads.
  SceneObject& carried = Make("Carried", {0, 0, 0}, &keeper.GetTransform());
  With<SphereCollider>(carried);
  w.MarkSurviveLoads(keeper);
  StepOnce();
  // Three worlds now: Ball's scene, Level with Zone still in it, and the survivors with Carried.
  // Unloading Level leaves 2.
  EXPECT_EQ(physics.SceneWorldCount(), 3u);
  w.UnloadScene(level);
  StepOnce();
  EXPECT_EQ(physics.SceneWorldCount(), 2u);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(PhysicsWorldTest, InstallingLateTakesInWhatIsAlreadyLive) {
  Engine late(EngineOptions{kStep, 8});
  SceneObject& a = late.GetWorld().CreateObject("A");
  With<SphereCollider>(a, true);
  SceneObject& off = late.GetWorld().CreateObject("Off");
  // A disabled collider is not live, so one of the two spheres made before installation is
  // counted.
  With<SphereCollider>(off).SetEnabled(false);
  PhysicsWorld& p = InstallPhysics(late);
  // Installing again hands back the same world instead of making a second one.
  EXPECT_EQ(&InstallPhysics(late), &p);
  EXPECT_EQ(p.ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, TheEngineCanGoWithCollidersAndBodiesStillLive) {
  auto other = std::make_unique<Engine>(EngineOptions{kStep, 8});
  InstallPhysics(*other);
  SceneObject& o = other->GetWorld().CreateObject("Crate");
  With<BoxCollider>(o);
  o.AddComponent<Rigidbody>();
  With<SphereCollider>(other->GetWorld().CreateObject("Zone"), true);
  other->RunFrames(3);
  other.reset();  // the sanitizer build checks that nothing is touched after it is freed
}

TEST_F(PhysicsWorldTest, RegisteredTypesMakeCollidersWithTheirDesignerFields) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody"})
    EXPECT_TRUE(registry.Has(name)) << name;
  auto capsule = registry.Create("CapsuleCollider");
  const Schema s = FieldsOf(*capsule);
  std::vector<std::string> names;
  for (const auto& f : s.Fields()) names.emplace_back(f.name);
  EXPECT_EQ(names, (Lines{"isTrigger", "center", "radius", "height"}));
}

TEST_F(PhysicsWorldTest, ATransformThatIsNotANumberIsReportedOnceAndLeavesTheColliderWhereItWas) {
  Log::SetEcho(false);
  LogCapture capture;
  SceneObject& post = Make("Post", {0, 0, 5});
  With<BoxCollider>(post);
  SceneObject& crate = Make("Crate", {0, 0, 10});
  With<BoxCollider>(crate);
  crate.AddComponent<Rigidbody>().useGravity = false;
  StepOnce();
  post.GetTransform().SetPosition({NAN, 0, 5});
  crate.GetTransform().SetPosition({0, NAN, 10});
  // The bad values stay in the transforms for all three steps, yet each object is to be reported
  // once, not once a step.
  Steps(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "'Post': its position or rotation is not a number"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "'Crate': its position or rotation is not a number"), 1);
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "Post");
  // Post kept its place at z = 5; a default box reaches 0.5 from its centre, so the near face is
  // at 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  Log::SetEcho(true);
}

TEST_F(PhysicsWorldTest, ShapesFollowTheWorldScaleOfTheirObject) {
  SceneObject& o = Make("Scaled", {0, 0, 0});
  o.GetTransform().SetLocalScale({2, 3, -4});
  BoxCollider box;
  box.center = {1, 1, 1};
  box.size = {1, 2, 3};
  const ColliderShape b = box.WorldShape(o.GetTransform().LossyScale());
  // The centre keeps the sign of the scale, 1 * -4 = -4, but the extents use its size: 3 / 2 * 4 =
  // 6.
  EXPECT_EQ(b.center, vec3(2, 3, -4));
  EXPECT_EQ(b.halfExtents, vec3(1, 3, 6));
  SphereCollider sphere;
  // A sphere takes the largest scale whatever its sign: 0.5 * 4 = 2.
  EXPECT_FLOAT_EQ(sphere.WorldShape({2, 3, -4}).radius, 2);
  CapsuleCollider capsule;
  const ColliderShape c = capsule.WorldShape({2, 3, -4});
  // The radius follows the larger of the X and Z scales, 0.5 * 4 = 2, and the height follows Y, 2
  // * 3 = 6.
  EXPECT_FLOAT_EQ(c.radius, 2);
  EXPECT_FLOAT_EQ(c.height, 6);
  // Too short for its caps, a capsule is a ball.
  EXPECT_FLOAT_EQ(capsule.WorldShape({1, 0.1f, 1}).height, 1);
}

}  // namespace
}  // namespace engine::testing
