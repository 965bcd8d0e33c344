#include "util/scale_pulse_animator.h"

#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/tween/tween_service.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ScalePulseAnimatorTest : public ::testing::Test {
 protected:
  ScalePulseAnimatorTest() {
    button.SetActive(false);
    pulse = &button.AddComponent<ScalePulseAnimator>();
    pulse->root.Reset(&button.GetTransform());
    pulse->playOnEnable = true;
    pulse->loop = true;
    pulse->countOfPulsing = 2;
    pulse->tickTime = 0.1f;
    pulse->maxScaleValue = 1.2f;
    pulse->delayTime = 1;
  }
  float Scale() const { return button.GetTransform().LocalScale().x; }
  // Frames of 1/60 s until `seconds` of real time have passed since the start.
  void RunUntil(double seconds) {
    while (engine::Time::RealTimeSinceStart() < seconds - 1e-6) engine.Frame();
  }

  engine::Engine engine;
  engine::TweenService& tweens = engine::InstallTweens(engine);
  engine::SceneObject& button = engine.GetWorld().CreateObject("Button");
  ScalePulseAnimator* pulse = nullptr;
};

TEST_F(ScalePulseAnimatorTest, PulsesTwiceRestsAndRepeatsFromTheFirstShowing) {
  engine::Time::SetTimeScale(0);
  button.SetActive(true);
  // Each run is made by the end of the one before and plays from the next frame on, so runs
  // follow each other without a gap.
  constexpr double kSecondRun = 1.4;
  struct Check {
    double at;
    float scale;
  } checks[] = {{0.1, 1.2f}, {0.2, 1}, {0.3, 1.2f}, {0.4, 1}, {0.9, 1}, {1.4, 1},
                {kSecondRun + 0.1, 1.2f}, {kSecondRun + 0.2, 1}, {kSecondRun + 0.4, 1}};
  for (const Check& c : checks) {
    RunUntil(c.at);
    EXPECT_NEAR(Scale(), c.scale, 1e-5f) << "at " << c.at << " s";
  }
  // Between the ends of a half pulse the scale is on its way.
  RunUntil(kSecondRun + 0.45);
  EXPECT_NEAR(Scale(), 1.0f, 1e-5f);  // resting
  RunUntil(2 * kSecondRun + 0.05);
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 1.2f);
}

TEST_F(ScalePulseAnimatorTest, WithoutPulsesALoopOnlyRestsAgainAndAgain) {
  pulse->countOfPulsing = 0;
  pulse->delayTime = 0.25f;
  button.GetTransform().SetLocalScale(engine::vec3(2));
  button.SetActive(true);
  for (int second = 0; second < 3; ++second) {
    engine.RunFrames(60);
    EXPECT_EQ(tweens.PlayingCount(), 1);
  }
  EXPECT_EQ(Scale(), 2.0f);  // a run starts from the current scale; nothing resets it
  button.SetActive(false);
  EXPECT_EQ(tweens.PlayingCount(), 0);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ScalePulseAnimatorTest, DisablingMidPulseKillsTheLoopAndResets) {
  button.SetActive(true);
  engine.RunFrames(4);
  pulse->SetEnabled(false);
  EXPECT_EQ(Scale(), 1.0f);
  engine.RunFrames(200);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

}  // namespace
}  // namespace game
