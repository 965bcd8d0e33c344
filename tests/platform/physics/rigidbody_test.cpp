/*
 * Pushes, drops and moves bodies, then compares their velocity and transform with hand-worked
 * values. A plain force acts over the next step, while an impulse or velocity change shows at
 * once, so some checks read before stepping. Transforms work both ways: a step writes a dynamic
 * body's motion to its transform, and a transform set from outside moves the body. Cases that need
 * gravity set it themselves.
 */
#include "tests/platform/physics/physics_fixture.h"

#include <cmath>

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody& Body(const std::string& name, vec3 position, float mass = 1) {
    SceneObject& o = Make(name, position);
    With<SphereCollider>(o);
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
  }
};

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ModeCase {
  ForceMode mode;
  float change;  // of velocity for a push of 10 on 2 kg, after one step of 0.02 s
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsRuleAndForcesLastOneStep) {
  // For 10 on 2 kg over 0.02 s these are 0.1, 0.2, 5 and 10. Mass counts in the first and third,
  // time in the first two.
  const ModeCase cases[] = {
      {ForceMode::Force, 10 / 2.0f * kStep},
      {ForceMode::Acceleration, 10 * kStep},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  float x = 0;
  for (const ModeCase& c : cases) {
    // Each piece sits 100 further along X so that it cannot touch the ones made before it.
    Rigidbody& rb = Body("Piece", {x += 100, 0, 0}, 2);
    StepOnce();
    rb.AddForce({0, 0, 10}, c.mode);
    StepOnce();
    ExpectNear(rb.Velocity(), {0, 0, c.change});
    // A second step with no new push: an unchanged velocity shows that the force was dropped after
    // its step.
    StepOnce();
    ExpectNear(rb.Velocity(), {0, 0, c.change});
  }
}

TEST_F(RigidbodyTest, AnImpulseOfJOnMassMChangesVelocityByJOverM) {
  Rigidbody& rb = Body("Piece", {0, 0, 0}, 4);
  rb.SetVelocity({1, 0, 0});
  rb.AddForce({2, 0, -6}, ForceMode::Impulse);
  // 1 + 2 / 4 = 1.5 and -6 / 4 = -1.5, read before a step since an impulse acts at once. The step
  // that follows must not add it again.
  ExpectNear(rb.Velocity(), {1.5f, 0, -1.5f});
  StepOnce();
  ExpectNear(rb.Velocity(), {1.5f, 0, -1.5f});
  // And the body carries its transform with it.
  ExpectNear(rb.GetTransform().Position(), vec3(1.5f, 0, -1.5f) * kStep);
}

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnlyWhenTheyUseIt) {
  physics.SetGravity({0, -10, 0});
  Rigidbody& falling = Body("Falling", {0, 0, 0});
  Rigidbody& floating = Body("Floating", {10, 0, 0});
  floating.useGravity = false;
  Steps(5);
  ExpectNear(falling.Velocity(), {0, -10 * 5 * kStep, 0});
  EXPECT_LT(falling.GetTransform().Position().y, -0.01f);
  ExpectNear(floating.Velocity(), {0, 0, 0});
  ExpectNear(floating.GetTransform().Position(), {10, 0, 0});
}

TEST_F(RigidbodyTest, AKinematicBodyIgnoresForcesAndGravityAndFollowsItsTransform) {
  physics.SetGravity({0, -10, 0});
  Rigidbody& rb = Body("Kinematic", {0, 0, 0});
  rb.isKinematic = true;
  rb.AddForce({100, 0, 0}, ForceMode::Impulse);
  rb.AddForce({100, 0, 0});
  rb.SetVelocity({5, 0, 0});
  rb.AddExplosionForce(100, {-1, 0, 0}, 10);
  Steps(3);
  ExpectNear(rb.GetTransform().Position(), {0, 0, 0});
  // Moving 1 within one step of 0.02 s reads as a speed of 50, hence the wider tolerance below.
  rb.GetTransform().SetPosition({1, 0, 0});
  StepOnce();
  ExpectNear(rb.GetTransform().Position(), {1, 0, 0});
  // It reports the speed it was moved at, and none once it stands still.
  ExpectNear(rb.Velocity(), {1 / kStep, 0, 0}, 1e-2f);
  StepOnce();
  ExpectNear(rb.Velocity(), {0, 0, 0});
}

TEST_F(RigidbodyTest, AnExplosionPushesAwayHarderWhenCloserAndNotBeyondItsRadius) {
  const vec3 centre{0, 0, 0};
  Rigidbody& near = Body("Near", {2, 0, 0});
  Rigidbody& middle = Body("Middle", {0, 0, -6});
  Rigidbody& beyond = Body("Beyond", {0, 12, 0});
  // At distances 2, 6 and 12 with a radius of 10 the shares are 0.8, 0.4 and none, so the speeds
  // are 4.8, 2.4 and 0.
  for (Rigidbody* rb : {&near, &middle, &beyond}) rb->AddExplosionForce(300, centre, 10);
  StepOnce();
  // Linear fall-off: 300 * (1 - d / 10) newtons for one step on 1 kg.
  ExpectNear(near.Velocity(), {300 * 0.8f * kStep, 0, 0});
  ExpectNear(middle.Velocity(), {0, 0, -300 * 0.4f * kStep});
  ExpectNear(beyond.Velocity(), {0, 0, 0});
  // An upward modifier lifts: the push comes from below the centre.
  Rigidbody& lifted = Body("Lifted", {3, 0, 50});
  // The modifier lowers the source of the push to y = -3. Seen from there the body is 3 away in
  // both X and Y, so v.x equals v.y. The fall-off still uses the true centre: 1 - 3 / 10 = 0.7,
  // giving a speed of 7.
  lifted.AddExplosionForce(10, {0, 0, 50}, 10, 3, ForceMode::Impulse);
  const vec3 v = lifted.Velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_NEAR(v.y, v.x, 1e-4f);
  EXPECT_NEAR(glm::length(v), 10 * 0.7f, 1e-4f);
}

TEST_F(RigidbodyTest, ADynamicBodyLandsOnAStaticColliderAndRests) {
  physics.SetGravity({0, -9.81f, 0});
  // Ground's top is at y = 0, so a unit crate rests with its centre at 0.5.
  SceneObject& ground = Make("Ground", {0, -0.5f, 0});
  With<BoxCollider>(ground).size = {20, 1, 20};
  SceneObject& crate = Make("Crate", {0, 2, 0});
  With<BoxCollider>(crate);
  crate.AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate.GetComponent<Rigidbody>()->Velocity().y, 0, 0.05f);
}

TEST_F(RigidbodyTest, AFrozenBodyLandsWithoutTurning) {
  physics.SetGravity({0, -9.81f, 0});
  SceneObject& ground = Make("Ground", {0, -0.5f, 0});
  With<BoxCollider>(ground).size = {40, 1, 40};
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    // Dropped on an edge, a free crate tips over.
    SceneObject& crate = Make("Crate", {frozen ? 10.0f : -10.0f, 2, 0});
    crate.GetTransform().SetEulerAngles({0, 0, 30});
    With<BoxCollider>(crate);
    crate.AddComponent<Rigidbody>().freezeRotation = frozen;
    Steps(100);
    // Measured from the starting tilt, not from upright, so a crate held at 30 degrees reads near
    // 0.
    const float turned = QuatAngle(crate.GetTransform().Rotation(), EulerToQuat({0, 0, 30}));
    if (frozen) EXPECT_LT(turned, 0.01f);
    else EXPECT_GT(turned, 10);
  }
}

TEST_F(RigidbodyTest, MovingTheTransformOfADynamicBodyTeleportsItAndKeepsItsVelocity) {
  Rigidbody& rb = Body("Piece", {0, 0, 0});
  rb.SetVelocity({0, 0, 1});
  StepOnce();
  // The jump replaces the 0.02 already travelled and adds no velocity; one step at speed 1 then
  // gives z = 5.02.
  rb.GetTransform().SetPosition({5, 5, 5});
  StepOnce();
  ExpectNear(rb.GetTransform().Position(), {5, 5, 5 + kStep});
  ExpectNear(rb.Velocity(), {0, 0, 1});
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeCanTurnDynamicAndBeThrown) {
  // A unit walks with a kinematic body and is thrown by an impulse when it dies.
  physics.SetGravity({0, -10, 0});
  SceneObject& unit = Make("Unit", {0, 0, 0});
  With<CapsuleCollider>(unit).center = {0, 1, 0};
  StepOnce();
  Rigidbody& rb = unit.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  unit.GetTransform().SetPosition({3, 0, 0});
  // The first step follows the move and the second finds the body still, so no walking speed mixes
  // with the throw.
  Steps(2);
  ExpectNear(unit.GetTransform().Position(), {3, 0, 0});
  rb.isKinematic = false;
  rb.AddForce({0, 8, 0}, ForceMode::Impulse);
  ExpectNear(rb.Velocity(), {0, 8, 0});
  StepOnce();
  ExpectNear(rb.Velocity(), {0, 8 - 10 * kStep, 0});
  EXPECT_GT(unit.GetTransform().Position().y, 0.1f);
  // The automatic centre of mass is the capsule's centre.
  ExpectNear(rb.CenterOfMass(), {0, 1, 0});
}

TEST_F(RigidbodyTest, TheCentreOfMassMovesWithoutMovingTheObjectAndStaysAfterReactivation) {
  Rigidbody& rb = Body("Product", {0, 0, 0});
  ExpectNear(rb.CenterOfMass(), {0, 0, 0});
  rb.SetCenterOfMass(rb.CenterOfMass() + vec3(0.5f, 0, 0));
  // Reading back gives the value just set, even before a step, so the two moves add up to 1.
  rb.SetCenterOfMass(rb.CenterOfMass() + vec3(0.5f, 0, 0));
  StepOnce();
  ExpectNear(rb.CenterOfMass(), {1, 0, 0});
  ExpectNear(rb.WorldCenterOfMass(), {1, 0, 0});
  ExpectNear(rb.GetTransform().Position(), {0, 0, 0});
  // A push at the centre of mass moves but does not turn it.
  rb.AddForce({0, 1, 0}, ForceMode::VelocityChange);
  Steps(10);
  ExpectNear(rb.GetTransform().Position(), {0, 10 * kStep, 0});
  // A quaternion and its negative are the same rotation, so the sign of w is ignored.
  EXPECT_NEAR(std::abs(rb.GetTransform().Rotation().w), 1, 1e-5f);
  // Deactivated and back: the setting stays, the velocity does not.
  rb.Owner().SetActive(false);
  rb.Owner().SetActive(true);
  ExpectNear(rb.CenterOfMass(), {1, 0, 0});
  ExpectNear(rb.Velocity(), {0, 0, 0});
}

TEST_F(RigidbodyTest, AMassThatIsNotPositiveIsReportedAndHeldAtASmallValue) {
  Log::SetEcho(false);
  LogCapture capture;
  Rigidbody& rb = Body("Weightless", {0, 0, 0}, 0);
  StepOnce();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Rigidbody on 'Weightless': mass 0 is not positive"), 1);
  // Bullet treats a mass of 0 as static; the velocity taken on here shows that the body is still
  // dynamic.
  rb.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  ExpectNear(rb.Velocity(), {1, 0, 0});
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine::testing
