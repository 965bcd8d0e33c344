/*
 * Runs a WalkingOrc inside an engine with input, physics, animation and the asset library
 * installed, and checks what it does to its body, animator, trails, models and camera. The fixture
 * builds a new scene for each test; a test then moves the stick or presses keys, lets frames pass
 * and reads the result. The first frame makes the component choose its model, so a test that
 * alters the list of models or the starting index does so before it runs one. After that the
 * animator belongs to the model shown.
 */
#include "modes/walking/walking_orc.h"

#include "platform/anim/animation_system.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/asset_library.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

using engine::vec3;

// Tells a test how many physics steps have run, because frames and physics steps do not go one to
// one.
class StepCounter final : public engine::Component {
  ENGINE_COMPONENT(StepCounter, Component)

 public:
  void OnPhysicsStep() override { ++steps; }
  int steps = 0;
};

// A monster with three models (each its controller and a weapon trail) on a rigid body, no
// gravity unless a test turns it on, and a stick whose value is driven into the axes every frame.
class WalkingOrcTest : public ::testing::Test {
 protected:
  WalkingOrcTest() {
    physics.SetGravity({0, 0, 0});
    // The kinds have to be known to the library before the "controller" asset is asked for below.
    engine::RegisterAnimAssetKinds(library);
    engine::ReadContext ctx;
    controller = static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "WalkingMonster", ctx));
    EXPECT_NE(controller, nullptr);
    // Runs in each frame's input phase, so a test only assigns `stick` and the value holds until
    // it is changed. The slot belongs to the engine, a member of the same fixture as the captured
    // `this`.
    engine.Slots().readInput.Add([this] {
      input.DriveAxis(engine::InputAxis::Horizontal, stick.x);
      input.DriveAxis(engine::InputAxis::Vertical, stick.y);
    });
    engine::SceneObject& root = world.CreateObject("Monster");
    root.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
    body = &root.AddComponent<engine::Rigidbody>();
    // The physics must not turn the body, or the angles measured in the tests would not be those
    // of the component's own turning.
    body->freezeRotation = true;
    orc = &root.AddComponent<WalkingOrc>();
    for (const char* name : {"Orc", "Troll", "Imp"}) {
      engine::SceneObject& model = world.CreateObject(name, &root.GetTransform());
      model.AddComponent<engine::AnimationController>().controller.Reset(controller);
      auto& trail = world.CreateObject("Weapon", &model.GetTransform()).AddComponent<engine::TrailRenderer>();
      // Trails start switched off, so one found enabled later was enabled by the component.
      // `trails` and `characters` grow together, so one index names a model and its trail.
      trail.SetEnabled(false);
      trails.push_back(&trail);
      orc->characters.emplace_back(&model);
    }
    cam = &world.CreateObject("Camera");
    orc->gamecam.Reset(cam);
    // The first number is the height and the second the z offset with its sign turned: the camera
    // test expects {6, -8} to put the camera at p + (0, 6, 8).
    orc->camPosition = {6, -8};
  }

  // Counts 60 frames to the second; adding 0.5 rounds to the nearest frame, so 0.3 s gives 18
  // frames even if the product falls just short of 18.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }
  // Down for one frame; returns the game time of that frame.
  double Press(engine::Key key) {
    input.Push(engine::InputEvent::KeyDown(key));
    engine.Frame();
    // Read between the two frames, so it is the time of the key-down frame. The caller gets
    // control back one frame later, with the key already up.
    const double at = engine::Time::TimeSinceStart();
    input.Push(engine::InputEvent::KeyUp(key));
    engine.Frame();
    return at;
  }
  vec3 Flat(vec3 v) const { return {v.x, 0, v.z}; }
  // Looked up on each call because setCharacter points the component at another model's animator.
  engine::AnimationController& Anim() { return *orc->animator; }
  engine::SceneObject& Model(int i) { return *orc->characters[static_cast<size_t>(i)]; }

  // Declared before the references below, which are initialized from it in declaration order.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::InputService& input = engine::InstallInput(engine);
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::AnimationSystem& animation = engine::InstallAnimation(engine);
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  engine::AnimatorControllerAsset* controller = nullptr;
  engine::vec2 stick{0, 0};
  engine::Rigidbody* body = nullptr;
  WalkingOrc* orc = nullptr;
  engine::SceneObject* cam = nullptr;
  std::vector<engine::TrailRenderer*> trails;
};

// The factor is the squared length of the input, capped at 1: {0.5, 0} gives 0.25 and so a speed
// of 5 * 0.25 = 1.25, while {1, 1} would give 2 but counts as 1. The cases share one scene, so
// each starts out facing the heading of the case before.
TEST_F(WalkingOrcTest, TheAxesWalkItTheNegatedWayAtTheSquaredInputLength) {
  struct Case {
    engine::vec2 input;
    vec3 heading;  // world direction it turns to and walks along
    float c;       // speed factor
  };
  const float d = 0.70710678f;
  for (const Case& k : {Case{{1, 0}, {-1, 0, 0}, 1}, Case{{0, 1}, {0, 0, -1}, 1}, Case{{-1, 0}, {1, 0, 0}, 1},
                        Case{{0, -1}, {0, 0, 1}, 1}, Case{{1, 1}, {-d, 0, -d}, 1}, Case{{-1, -1}, {d, 0, d}, 1},
                        Case{{0.5f, 0}, {-1, 0, 0}, 0.25f}, Case{{0, -0.5f}, {0, 0, 1}, 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << "input " << k.input.x << ", " << k.input.y);
    stick = k.input;
    Seconds(0.3);  // half a turn takes 0.18 s at 1000 degrees a second
    const vec3 forward = orc->GetTransform().Forward();
    EXPECT_NEAR(glm::distance(Flat(forward), k.heading), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(Flat(body->Velocity()), k.heading * (5 * k.c)), 0, 1e-2f);
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), k.c);
    EXPECT_FLOAT_EQ(orc->horizontal, k.input.x);
    EXPECT_FLOAT_EQ(orc->vertical, k.input.y);
  }
  // Let go: it stops and keeps facing where it went.
  const vec3 facing = orc->GetTransform().Forward();
  stick = {0, 0};
  Seconds(0.1);
  EXPECT_NEAR(glm::length(body->Velocity()), 0, 1e-4f);
  EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0);
  EXPECT_NEAR(glm::distance(orc->GetTransform().Forward(), facing), 0, 1e-4f);
}

TEST_F(WalkingOrcTest, ItTurnsAtMostTwentyDegreesInAPhysicsStepAndKeepsFallingWhileItWalks) {
  physics.SetGravity({0, -9.81f, 0});
  auto& counter = world.CreateObject("Steps").AddComponent<StepCounter>();
  // Lets the component start up before its rotation is taken as the reference.
  engine.Frame();
  const engine::quat start = orc->GetTransform().Rotation();  // facing +z
  stick = {0, 1};                                             // toward -z: half a turn away
  // Cleared together with the new stick value, so that only steps taken with that input are
  // counted.
  counter.steps = 0;
  while (counter.steps == 0) engine.Frame();
  // A frame may run no step or more than one, so the angle is compared with the count: 20 degrees
  // after one step, 40 after two. At 1000 degrees a second that makes a step 0.02 s.
  EXPECT_NEAR(engine::QuatAngle(start, orc->GetTransform().Rotation()), 20.0f * static_cast<float>(counter.steps), 0.05f);
  Seconds(0.5);
  // Half a second of gravity gives about -4.9; a walk that overwrote the vertical speed would
  // leave it near 0.
  EXPECT_LT(body->Velocity().y, -1.0f);
  EXPECT_NEAR(glm::length(Flat(body->Velocity())), 5, 1e-2f);
}

TEST_F(WalkingOrcTest, AnAttackStandsStillForOneSecondFromTheFirstPressWithItsTrailsOn) {
  engine.Frame();
  const double first = Press(engine::Key::LeftControl);
  EXPECT_TRUE(orc->isAttacking);
  EXPECT_TRUE(Anim().GetBool("isAttacking"));
  EXPECT_TRUE(trails[0]->Enabled());
  EXPECT_FALSE(trails[1]->Enabled()) << "the trails of the models not shown stay as they are";

  // Held input neither walks nor turns it while it attacks.
  const engine::quat facing = orc->GetTransform().Rotation();
  stick = {1, 0};
  Seconds(0.4);
  EXPECT_NEAR(glm::length(Flat(body->Velocity())), 0, 1e-4f);
  EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0);
  EXPECT_NEAR(engine::QuatAngle(facing, orc->GetTransform().Rotation()), 0, 1e-3f);

  // "Jump" while attacking is ignored; a second "Fire1" fires the trigger again.
  Anim().ResetTrigger("Attack");
  Press(engine::Key::Space);
  EXPECT_FALSE(Anim().IsTriggerSet("Attack"));
  Press(engine::Key::LeftControl);
  EXPECT_TRUE(Anim().IsTriggerSet("Attack"));

  // The first press's timer ends the attack; the second one's, later, finds it over.
  while (engine::Time::TimeSinceStart() - first < 1 - 1e-9) {
    // The loop goes on in whole frames until one second after the first press; the 1e-9 absorbs
    // rounding in the summed frame times.
    EXPECT_TRUE(orc->isAttacking);
    engine.Frame();
  }
  // The second press came 28 frames, about 0.47 s, after the first. Had it restarted the timer,
  // the attack would still be running here.
  EXPECT_FALSE(orc->isAttacking);
  EXPECT_FALSE(trails[0]->Enabled());
  // The stick is still held at {1, 0}, so walking resumes without new input.
  Seconds(0.1);
  EXPECT_GT(glm::length(Flat(body->Velocity())), 1) << "walks again";

  // "Jump" while not attacking attacks.
  Press(engine::Key::Space);
  EXPECT_TRUE(orc->isAttacking);
}

TEST_F(WalkingOrcTest, SteppingTheModelWrapsPastBothEndsAndTakesTheNewModelsController) {
  orc->currentChar = 2;
  engine.Frame();  // the first frame selects by 0
  struct Case {
    int by;
    int expected;
  };
  // Each case goes on from the one before: 2 + 1 wraps to 0, 0 - 1 wraps to 2, then 1, then 2
  // again. A step of 0 stands for the state the first frame left, with no call made.
  for (const Case& k : {Case{0, 2}, Case{1, 0}, Case{-1, 2}, Case{-1, 1}, Case{1, 2}}) {
    SCOPED_TRACE(::testing::Message() << "by " << k.by << " to " << k.expected);
    if (k.by != 0) orc->setCharacter(k.by);
    EXPECT_EQ(orc->currentChar, k.expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Model(i).ActiveSelf(), i == k.expected);
    EXPECT_EQ(&orc->animator->Owner(), &Model(k.expected));
  }
}

TEST_F(WalkingOrcTest, WithoutModelsTheFirstFrameLogsAndNothingWalks) {
  orc->characters.clear();
  // The count is static and may already hold errors, so only its growth is tested.
  const int errors = engine::Log::ErrorCount();
  stick = {1, 0};
  Seconds(0.2);
  EXPECT_GT(engine::Log::ErrorCount(), errors);
  EXPECT_NEAR(glm::length(body->Velocity()), 0, 1e-4f);
}

TEST_F(WalkingOrcTest, TheCameraFollowsUntilDeathAfterWhichNoInputCounts) {
  stick = {1, 0};
  Seconds(0.5);
  vec3 p = orc->GetTransform().Position();
  EXPECT_LT(p.x, -1);
  // The tolerance leaves room for the camera to be a frame or two behind a monster that covers 5 /
  // 60 = 0.083 units a frame.
  EXPECT_NEAR(glm::distance(cam->GetTransform().Position(), p + vec3(0, 6, 8)), 0, 0.2f);

  Press(engine::Key::M);
  EXPECT_TRUE(orc->dead);
  // The trigger may already have been consumed by the time Press returns, so being in the death
  // state counts as well.
  EXPECT_TRUE(Anim().IsTriggerSet("isDead") || Anim().IsInState("death"));
  p = orc->GetTransform().Position();
  const vec3 camAt = cam->GetTransform().Position();
  const engine::quat facing = orc->GetTransform().Rotation();
  // It is facing -x; if this input still counted, it would turn to +z and walk off.
  stick = {0, -1};
  Press(engine::Key::LeftControl);
  Press(engine::Key::Space);
  Seconds(0.5);
  EXPECT_NEAR(glm::distance(orc->GetTransform().Position(), p), 0, 1e-3f);
  EXPECT_NEAR(engine::QuatAngle(facing, orc->GetTransform().Rotation()), 0, 1e-3f);
  // Compared exactly, as the camera must not be moved at all after death.
  EXPECT_EQ(cam->GetTransform().Position(), camAt);
  EXPECT_FALSE(orc->isAttacking);
  EXPECT_FALSE(trails[0]->Enabled());
}

}  // namespace
}  // namespace game::testing
