#include "platform/tween/tween_service.h"

#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  TweenService& tweens = InstallTweens(engine);
  SceneObject& window = engine.GetWorld().CreateObject("Window");
  float alpha = 0;

  Tween Fade(float to, float seconds) {
    return FloatTween([this] { return alpha; }, [this](float v) { alpha = v; }, to, seconds);
  }
  float Scale() const { return window.GetTransform().LocalScale().x; }
  // The pop-up: fully transparent at 1.5, fading in while it shrinks to 1, in real time.
  Sequence Popup() {
    alpha = 0;
    window.GetTransform().SetLocalScale(vec3(1.5f));
    return Tweens::NewSequence(window)
        .SetRealtime()
        .Append(Fade(1, 0.3f))
        .Join(ScaleTween(window.GetTransform(), 1, 0.3f));
  }
};

TEST_F(TweenTest, JoinedFadeAndScaleFinishTogetherInRealTimeWhilePaused) {
  Time::SetTimeScale(0);
  Sequence popup = Popup();
  EXPECT_NEAR(popup.Duration(), 0.3, 1e-6);
  // Made before the frame: it starts at the next tween step and not before.
  EXPECT_EQ(alpha, 0.0f);
  engine.RunFrames(9);  // 0.15 s: halfway, eased out quadratically to 0.75
  EXPECT_NEAR(alpha, 0.75f, 1e-5f);
  EXPECT_NEAR(Scale(), 1.125f, 1e-5f);
  engine.RunFrames(8);
  EXPECT_LT(alpha, 1.0f);
  EXPECT_TRUE(popup.IsPlaying());
  engine.Frame();  // 18 frames of 1/60 s: 0.3 s
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(window.GetTransform().LocalScale(), vec3(1));
  EXPECT_FALSE(popup.IsPlaying());
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, ScaledSequencesFollowTheTimeScale) {
  Tweens::NewSequence(window).Append(Fade(1, 0.3f).SetEase(Ease::Linear));
  Time::SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_EQ(alpha, 0.0f);
  Time::SetTimeScale(2);
  engine.RunFrames(3);  // the first frame at scale 2 is the one after the change
  EXPECT_NEAR(alpha, 0.2f / 0.3f * 0.5f, 1e-4f);
  engine.RunFrames(6);
  EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenTest, StartsOnTheUpdateAfterTheFrameItWasMadeIn) {
  // A sequence made by a callback of the tween step starts in the next frame.
  int secondStartedAt = -1;
  Tweens::NewSequence(window).AppendCallback([&] {
    Tweens::NewSequence(window).AppendCallback([&] { secondStartedAt = static_cast<int>(Time::FrameCount()); });
  });
  engine.RunFrames(3);
  EXPECT_EQ(secondStartedAt, 2);
}

TEST_F(TweenTest, KillHalfwayLeavesValuesWhereTheyWere) {
  int ended = 0;
  Sequence popup = Popup();
  popup.AppendCallback([&] { ++ended; });
  SceneObject& other = engine.GetWorld().CreateObject("Other");
  Tweens::NewSequence(other).Append(ScaleTween(other.GetTransform(), 3, 0.3f));
  engine.RunFrames(9);
  const float alphaAtKill = alpha, scaleAtKill = Scale();
  EXPECT_EQ(Tweens::Kill(window), 1);
  engine.RunFrames(30);
  EXPECT_EQ(alpha, alphaAtKill);
  EXPECT_EQ(Scale(), scaleAtKill);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(popup.IsPlaying());
  EXPECT_EQ(other.GetTransform().LocalScale(), vec3(3));  // sequences of other targets go on
  EXPECT_EQ(Tweens::Kill(window), 0);
}

TEST_F(TweenTest, CallbackAtTheEndRunsOnce) {
  int ended = 0;
  float alphaAtEnd = -1;
  Sequence s = Popup();
  s.AppendCallback([&] {
    ++ended;
    alphaAtEnd = alpha;
  });
  engine.RunFrames(17);
  EXPECT_EQ(ended, 0);
  engine.Frame();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(alphaAtEnd, 1.0f);
  engine.RunFrames(60);
  EXPECT_EQ(ended, 1);
}

TEST_F(TweenTest, PulsesStartEachTweenFromWhereTheLastEnded) {
  // Up to 1.2 and back, twice, then a one-second pause, in frames of a quarter second: every
  // frame crosses the end of a tween, and the next one must start from its end value.
  Transform& t = window.GetTransform();
  int runs = 0;
  Sequence pulse = Tweens::NewSequence(window).SetRealtime();
  for (int i = 0; i < 2; ++i) pulse.Append(ScaleTween(t, 1.2f, 0.1f)).Append(ScaleTween(t, 1, 0.1f));
  pulse.AppendInterval(1).AppendCallback([&] { ++runs; });
  EXPECT_NEAR(pulse.Duration(), 1.4, 1e-6);

  engine.Frame(0.15);  // inside the second tween, from 1.2 toward 1
  EXPECT_NEAR(t.LocalScale().x, 1.2f - 0.2f * EaseValue(Ease::OutQuad, 0.5f), 1e-5f);
  engine.Frame(0.1);  // 0.25 s: inside the third, from 1 toward 1.2
  EXPECT_NEAR(t.LocalScale().x, 1.0f + 0.2f * EaseValue(Ease::OutQuad, 0.5f), 1e-5f);
  engine.Frame(0.2);  // past the pulses, resting
  EXPECT_EQ(t.LocalScale(), vec3(1));
  EXPECT_EQ(runs, 0);
  engine.Frame(0.3);
  engine.Frame(0.3);
  engine.Frame(0.3);  // 1.35 s
  EXPECT_EQ(runs, 0);
  engine.Frame(0.1);
  EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, ALoopThatRestartsFromItsCallbackRunsOncePerFrameAtMost) {
  // An empty run (no pulses, no pause) with a callback that starts the next run.
  int runs = 0;
  std::function<void()> animate = [&] { Tweens::NewSequence(window).AppendCallback([&] { ++runs, animate(); }); };
  animate();
  engine.RunFrames(10);
  EXPECT_EQ(runs, 10);
}

TEST_F(TweenTest, DestroyedTargetStopsItsSequencesQuietly) {
  SceneObject& doomed = engine.GetWorld().CreateObject("Doomed");
  int calls = 0;
  Tweens::NewSequence(doomed)
      .Append(ScaleTween(doomed.GetTransform(), 2, 1))
      .AppendCallback([&] { ++calls; });
  engine.RunFrames(5);
  LogCapture log;
  engine.GetWorld().Destroy(doomed);
  engine.RunFrames(120);  // the sanitizer build catches any touch of the freed transform
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndEndsItsSequence) {
  int after = 0;
  Tweens::NewSequence(window)
      .Append(FloatTween([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1))
      .AppendCallback([&] { ++after; });
  Log::SetEcho(false);
  LogCapture log;
  engine.RunFrames(120);
  Log::SetEcho(true);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("setter broke"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(after, 0);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST(Ease, EndsAreExactAndOutQuadIsTheDefault) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
    EXPECT_EQ(EaseValue(e, 0), 0.0f);
    EXPECT_EQ(EaseValue(e, 1), 1.0f);
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.25f), 0.4375f);
  EXPECT_EQ(Tween(1, {}).GetEase(), Ease::OutQuad);
}

}  // namespace
}  // namespace engine
