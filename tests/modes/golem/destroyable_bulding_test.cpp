#include "tests/modes/golem/golem_world.h"

namespace game::testing {
namespace {

void ExpectNear(vec3 actual, vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Pushed by the force of one physics step, falling off linearly to the blast radius.
float PushedSpeed(float force, float distance) { return force * (1 - distance / 15) * 0.02f; }

TEST_F(GolemWorld, ABlowSwapsTheModelsAndThrowsPiecesWokenThatFrameOutFromTheTowersPosition) {
  DestroyableBulding& t = Tower("Far", {20, 0, 20});
  engine::SceneObject& outside = world.CreateObject("Outside", &t.blowBuilding->GetTransform());
  outside.GetTransform().SetLocalPosition({15.5f, 0, 0});
  outside.AddComponent<engine::BoxCollider>();
  t.pieces.emplace_back(&outside.AddComponent<engine::Rigidbody>());
  t.pieces.emplace_back();  // an empty entry is passed over
  t.explosionForce = 450;
  Frames(2);
  t.Blow();
  EXPECT_FALSE(t.aliveBuilding->ActiveSelf());
  EXPECT_TRUE(t.blowBuilding->ActiveSelf());
  Frames(3);
  // Level with the tower: straight out, not lifted.
  ExpectNear(t.pieces[0]->Velocity(), {PushedSpeed(450, 2), 0, 0}, 0.01f);
  // One up and two out: along that line.
  const float d = std::sqrt(5.0f);
  ExpectNear(t.pieces[1]->Velocity(), vec3(0, 1, 2) / d * PushedSpeed(450, d), 0.01f);
  ExpectNear(t.pieces[2]->Velocity(), {0, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace game::testing
