#include "platform/window/procedural_motion.h"

#include "platform/anim/animation_controller.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

vec3 Moved(const glm::mat4& m, vec3 p) { return vec3(m * vec4(p, 1)); }

MotionInput In(std::string_view state, float stateTime, double time = 0) {
  MotionInput in;
  in.state = state;
  in.stateTime = stateTime;
  in.time = time;
  return in;
}

TEST(ProceduralMotionTest, EachStateMovesTheModelItsWay) {
  EXPECT_EQ(ProceduralMotion(In("idle", 0.3f, 1.7)), glm::mat4(1));
  // The lunge goes forward and comes back within one play of the attack.
  EXPECT_GT(Moved(ProceduralMotion(In("attack", 0.5f)), vec3(0)).z, 0.3f);
  EXPECT_NEAR(Moved(ProceduralMotion(In("attack", 1.0f)), vec3(0)).z, 0, 1e-4f);
  // The fall ends with the head on the ground, behind, and stays there.
  for (float t : {0.4f, 3.0f}) {
    const vec3 head = Moved(ProceduralMotion(In("death", t)), vec3(0, 1, 0));
    EXPECT_LT(head.y, 0.0f) << t;
    EXPECT_LT(head.z, -0.9f) << t;
  }
  // The whirl turns about the up axis.
  const vec3 turned = Moved(ProceduralMotion(In("spin", 0, 0.125)), vec3(0, 0, 1));
  EXPECT_NEAR(turned.y, 0, 1e-5f);
  EXPECT_GT(std::abs(turned.x), 0.9f);
}

TEST(ProceduralMotionTest, WalkingBobsAndWinningHops) {
  MotionInput walk = In("idle", 0, 0.125);
  walk.moving = true;
  const float bob = Moved(ProceduralMotion(walk), vec3(0)).y;
  EXPECT_GT(bob, 0.0f);
  MotionInput win = In("idle", 0, 0.2);
  win.winning = true;
  EXPECT_GT(Moved(ProceduralMotion(win), vec3(0)).y, 2 * bob);
}

TEST(ProceduralMotionTest, ReadsOnlyTheParametersAControllerHas) {
  Engine engine;
  AnimatorControllerAsset asset;
  asset.SetName("Walker");
  asset.AddParameter({"Moving", AnimatorControllerAsset::ParameterType::Bool, 0, false});
  asset.AddState({"idle", 1, true, 1, {}, {}});
  AnimationController& c = engine.GetWorld().CreateObject("Unit").AddComponent<AnimationController>();
  c.controller.Reset(&asset);
  LogCapture log;
  EXPECT_FALSE(ReadMotion(c, 0).moving);
  c.SetBool("Moving", true);
  const MotionInput in = ReadMotion(c, 0);
  EXPECT_TRUE(in.moving);
  EXPECT_FALSE(in.winning);  // no "win" parameter, and asking for it would have been logged
  EXPECT_EQ(in.state, "idle");
  EXPECT_TRUE(log.Errors().empty());
  engine.GetWorld().Destroy(c.Owner());
  engine.Frame();
}

}  // namespace
}  // namespace engine
