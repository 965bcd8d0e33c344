#include "tests/platform/physics/physics_fixture.h"

#include "platform/core/world.h"

#include <functional>
#include <iterator>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class TriggerEvents : public PhysicsTest {
 protected:
  // A 2 x 2 x 2 trigger box at the origin and a ball of radius 0.5 to the left of it.
  TriggerEvents()
      : zone(Make("Zone", {0, 0, 0})), ball(Make("Ball", {-3.25f, 0, 0})) {
    With<BoxCollider>(zone, true).size = {2, 2, 2};
    With<SphereCollider>(ball);
    Listen(zone);
    Listen(ball);
  }
  // Moves the ball 0.5 along +X before each step.
  void Walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      ball.GetTransform().Translate({0.5f, 0, 0});
      StepOnce();
    }
  }
  // The ball rests inside the zone, and both have heard of it.
  void PutBallInside() {
    ball.GetTransform().SetPosition({0, 0, 0});
    StepOnce();
    ASSERT_EQ(TakeEvents(), (Lines{"1 Zone enter Ball", "1 Ball enter Zone"}));
  }

  SceneObject& zone;
  SceneObject& ball;
};

TEST_F(TriggerEvents, BallWalkedThroughBoxGivesEnterStaysAndExitOnTheirSteps) {
  // The ball's centre goes -2.75, -2.25, ... 1.75: it overlaps from -1.25 (step 4) to 1.25 (step 9).
  Walk(10);
  Lines expected{"4 Zone enter Ball", "4 Ball enter Zone"};
  for (int s = 5; s <= 9; ++s) {
    expected.push_back(std::to_string(s) + " Zone stay Ball");
    expected.push_back(std::to_string(s) + " Ball stay Zone");
  }
  expected.push_back("10 Zone exit Ball");
  expected.push_back("10 Ball exit Zone");
  EXPECT_EQ(TakeEvents(), expected);
  Walk(2);
  EXPECT_TRUE(TakeEvents().empty());
}

struct Leaving {
  const char* name;
  void (*leave)(SceneObject& ball);
  void (*comeBack)(SceneObject& ball);
};

TEST_F(TriggerEvents, ALeavingColliderGetsNoExitAndABackAgainOneANewEnter) {
  const Leaving ways[] = {
      {"deactivated", [](SceneObject& b) { b.SetActive(false); }, [](SceneObject& b) { b.SetActive(true); }},
      {"collider disabled", [](SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
       [](SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }},
      {"parent deactivated", [](SceneObject& b) { b.GetTransform().Parent()->Owner().SetActive(false); },
       [](SceneObject& b) { b.GetTransform().Parent()->Owner().SetActive(true); }},
  };
  SceneObject& holder = Make("Holder", {0, 0, 0});
  ball.GetTransform().SetParent(&holder.GetTransform());
  PutBallInside();
  for (const Leaving& way : ways) {
    SCOPED_TRACE(way.name);
    way.leave(ball);
    Steps(3);
    EXPECT_TRUE(TakeEvents().empty());
    way.comeBack(ball);
    StepOnce();
    const std::string s = std::to_string(step);
    EXPECT_EQ(TakeEvents(), (Lines{s + " Zone enter Ball", s + " Ball enter Zone"}));
  }
}

TEST_F(TriggerEvents, CollidersAtRestKeepStayingMeetNewcomersAndWakeWhenMoved) {
  // Still colliders are spared Bullet's re-tests; their pairs must go on all the same.
  PutBallInside();
  Steps(3);
  Lines expected;
  for (int s = 2; s <= 4; ++s) {
    expected.push_back(std::to_string(s) + " Zone stay Ball");
    expected.push_back(std::to_string(s) + " Ball stay Zone");
  }
  EXPECT_EQ(TakeEvents(), expected);
  SceneObject& cart = Make("Cart", {0.2f, 0, 0});
  With<SphereCollider>(cart);
  cart.AddComponent<Rigidbody>().isKinematic = true;
  Listen(cart);
  Steps(4);
  expected = {"5 Zone stay Ball", "5 Ball stay Zone", "5 Zone enter Cart", "5 Cart enter Zone"};
  for (int s = 6; s <= 8; ++s)
    for (const char* line : {" Zone stay Ball", " Ball stay Zone", " Zone stay Cart", " Cart stay Zone"})
      expected.push_back(std::to_string(s) + line);
  EXPECT_EQ(TakeEvents(), expected);
  zone.GetTransform().SetPosition({0, 10, 0});
  StepOnce();
  EXPECT_EQ(TakeEvents(),
            (Lines{"9 Zone exit Ball", "9 Ball exit Zone", "9 Zone exit Cart", "9 Cart exit Zone"}));
}

TEST_F(TriggerEvents, ADestroyedColliderGetsNoExit) {
  PutBallInside();
  // Destruction waits for the end of the frame, after that frame's step.
  GetWorld().Destroy(ball);
  Steps(3);
  EXPECT_EQ(TakeEvents(), (Lines{"2 Zone stay Ball", "2 Ball stay Zone"}));
}

// Deactivates whatever enters its object's trigger.
class Bouncer final : public Component {
  ENGINE_COMPONENT(Bouncer, Component)
 public:
  void OnTriggerEnter(Collider& other) override { other.Owner().SetActive(false); }
};

TEST_F(TriggerEvents, OnlyEnabledComponentsHearAndAHandlerMaySilenceTheOtherSide) {
  Listen(zone).SetEnabled(false);  // would repeat every line if it heard
  zone.AddComponent<Bouncer>();
  ball.GetTransform().SetPosition({0, 0, 0});
  StepOnce();
  // The zone was registered first, so it hears first; once the ball is deactivated it hears
  // nothing, not even the enter under way.
  EXPECT_EQ(TakeEvents(), (Lines{"1 Zone enter Ball"}));
  EXPECT_FALSE(ball.ActiveSelf());
  Steps(2);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TriggerEvents, TriggersMeetTriggersButSolidsWithoutBodiesDoNot) {
  SceneObject& other = Make("Other", {0.5f, 0, 0});
  With<SphereCollider>(other, true);
  Listen(other);
  SceneObject& wall = Make("Wall", {-0.25f, 0, 0});
  With<BoxCollider>(wall);
  Listen(wall);
  StepOnce();
  // Zone and Other are both triggers; Wall touches both, but only Zone and Other report it.
  // The ball is far away.
  EXPECT_EQ(TakeEvents(), (Lines{"1 Zone enter Other", "1 Other enter Zone", "1 Zone enter Wall",
                                 "1 Wall enter Zone", "1 Other enter Wall", "1 Wall enter Other"}));
}

TEST_F(TriggerEvents, LayersThatDoNotCollideDoNotMeet) {
  ball.SetLayer(8);
  physics.SetLayerCollision(0, 8, false);
  ball.GetTransform().SetPosition({0, 0, 0});
  Steps(2);
  EXPECT_TRUE(TakeEvents().empty());
  // Back on a layer that touches: a fresh enter.
  ball.SetLayer(3);
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"3 Zone enter Ball", "3 Ball enter Zone"}));
  // Turned off while inside: the pair is lost like any other, with an exit.
  physics.SetLayerCollision(0, 3, false);
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"4 Zone exit Ball", "4 Ball exit Zone"}));
}

TEST_F(TriggerEvents, ChildVolumesFollowTheirParentAndScaleWithIt) {
  // A unit carries its volume as a child; the unit moves, not the volume.
  SceneObject& unit = Make("Unit", {10, 0, 0});
  SceneObject& aggro = Make("Aggro", {0, 0, 0}, &unit.GetTransform());
  aggro.GetTransform().SetLocalPosition({0, 0, 0});
  With<SphereCollider>(aggro, true).radius = 0.5f;
  Listen(aggro);
  StepOnce();
  EXPECT_TRUE(TakeEvents().empty());
  // Scaled by 4 the volume's radius is 2: from x = -5 it reaches the ball at -3.25 (r 0.5)
  // once the gap is under 2.5.
  unit.GetTransform().SetLocalScale({4, 4, 4});
  unit.GetTransform().SetPosition({-5.5f, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"2 Ball enter Aggro", "2 Aggro enter Ball"}));
  unit.GetTransform().SetLocalScale({1, 1, 1});
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"3 Ball exit Aggro", "3 Aggro exit Ball"}));
}

TEST_F(TriggerEvents, AColliderTurnedIntoATriggerKeepsItsPairs) {
  // A product flies as a kinematic trigger and lands as a solid body: one pair throughout.
  SceneObject& product = Make("Product", {0.5f, 0, 0});
  auto& box = With<BoxCollider>(product);
  box.size = {0.5f, 0.5f, 0.5f};
  Rigidbody& rb = product.AddComponent<Rigidbody>();
  rb.useGravity = false;
  Listen(product);
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"1 Zone enter Product", "1 Product enter Zone"}));
  box.isTrigger = true;
  rb.isKinematic = true;
  StepOnce();
  box.isTrigger = false;
  rb.isKinematic = false;
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"2 Zone stay Product", "2 Product stay Zone", "3 Zone stay Product",
                                 "3 Product stay Zone"}));
}

// Keeps the last collider its object heard of entering.
class EnterCatcher final : public Component {
  ENGINE_COMPONENT(EnterCatcher, Component)
 public:
  Collider* last = nullptr;
  void OnTriggerEnter(Collider& other) override { last = &other; }
};

TEST_F(TriggerEvents, ATriggerTellsWhichColliderOfABodyItTouches) {
  // The body's second collider sticks out to the right into the zone; the first stays out.
  SceneObject& cart = Make("Cart", {-3, 0, 0});
  With<SphereCollider>(cart);
  auto& nose = With<BoxCollider>(cart);
  nose.center = {2, 0, 0};
  cart.AddComponent<Rigidbody>().isKinematic = true;
  auto& catcher = zone.AddComponent<EnterCatcher>();
  StepOnce();
  EXPECT_EQ(catcher.last, &nose);
}


// Calls `onEnter` with the object of each collider that enters its object's trigger.
class EnterHook final : public Component {
  ENGINE_COMPONENT(EnterHook, Component)
 public:
  std::function<void(SceneObject&)> onEnter;
  void OnTriggerEnter(Collider& other) override { onEnter(other.Owner()); }
};

TEST_F(TriggerEvents, AListenerAddedByAHandlerHearsTheRestOfThatStep) {
  // The stone has nothing that listens to triggers until the zone's handler gives it a log.
  SceneObject& stone = Make("Stone", {0, 5, 0});
  With<SphereCollider>(stone);
  zone.AddComponent<EnterHook>().onEnter = [this](SceneObject& o) {
    if (!o.GetComponent<TriggerLog>()) Listen(o);
  };
  Steps(2);
  stone.GetTransform().SetPosition({0, 0, 0});
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"3 Zone enter Stone", "3 Stone enter Zone"}));
}

TEST_F(TriggerEvents, AListenerAddedBetweenStepsHearsItsObjectLeave) {
  SceneObject& stone = Make("Stone", {0, 0, 0});
  With<SphereCollider>(stone);
  Steps(2);
  Listen(stone);
  stone.GetTransform().SetPosition({0, 5, 0});
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"1 Zone enter Stone", "2 Zone stay Stone", "3 Zone exit Stone",
                                 "3 Stone exit Zone"}));
}

TEST_F(TriggerEvents, AColliderRegisteredBeforeATriggerKeepsItsPairAsItTurnsIntoATriggerAndBack) {
  // The ball came first; the volume around it is the trigger, then both are, then the volume.
  SceneObject& volume = Make("Volume", {-3.25f, 0, 0});
  With<SphereCollider>(volume, true);
  Listen(volume);
  StepOnce();
  auto& collider = *ball.GetComponent<SphereCollider>();
  collider.isTrigger = true;
  StepOnce();
  collider.isTrigger = false;
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"1 Ball enter Volume", "1 Volume enter Ball", "2 Ball stay Volume",
                                 "2 Volume stay Ball", "3 Ball stay Volume", "3 Volume stay Ball"}));
}

TEST_F(TriggerEvents, TriggersOfSeveralScenesSpeakInTheOrderTheyWereRegistered) {
  // The level's world is made after the zone's, but its trigger was registered before the
  // second trigger of the zone's scene.
  StepOnce();
  World& w = GetWorld();
  Scene& level = w.CreateScene("Level");
  SceneObject& gate = w.CreateObjectIn(level, "Gate", nullptr, true);
  With<SphereCollider>(gate, true);
  Listen(gate);
  SceneObject& guard = w.CreateObjectIn(level, "Guard", nullptr, true);
  With<SphereCollider>(guard);
  SceneObject& volume = Make("Volume", {-3.25f, 0, 0});
  With<SphereCollider>(volume, true);
  Listen(volume);
  StepOnce();
  EXPECT_EQ(TakeEvents(), (Lines{"2 Gate enter Guard", "2 Ball enter Volume", "2 Volume enter Ball"}));
}

TEST_F(TriggerEvents, TriggersFindSolidsOfEverySizeAndSpread) {
  // A floor far wider than anything else, and small solids scattered thousands apart.
  SceneObject& ground = Make("Ground", {0, -2, 0});
  With<BoxCollider>(ground).size = {400, 1, 400};
  struct Case {
    const char* name;
    vec3 at;
    float radius;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"near", {-3, 0, 0}, 0.5f, {"Ball"}},
      {"on the floor", {50, -1.2f, 50}, 0.5f, {"Ground"}},
      {"far east", {5000, 0, 0}, 1, {"Rock0"}},
      {"far north", {-3000, 0, 2000}, 1, {"Rock1", "Rock2"}},
      {"in between", {1000, 5, 1000}, 3, {}},
  };
  const vec3 rocks[] = {{5000.5f, 0, 0}, {-3000, 0, 2000.5f}, {-3000.5f, 0, 2000}, {5010, 0, 0}};
  for (size_t i = 0; i < std::size(rocks); ++i)
    With<SphereCollider>(Make("Rock" + std::to_string(i), rocks[i])).radius = 0.25f;
  std::vector<std::vector<std::string>> heard(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SceneObject& probe = Make(cases[i].name, cases[i].at);
    With<SphereCollider>(probe, true).radius = cases[i].radius;
    probe.AddComponent<EnterHook>().onEnter = [&heard, i](SceneObject& o) { heard[i].push_back(o.Name()); };
  }
  StepOnce();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(heard[i], cases[i].expected);
  }
}

}  // namespace
}  // namespace engine::testing
