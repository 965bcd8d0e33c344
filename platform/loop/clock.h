#pragma once

#include "platform/core/due_time.h"  // the due rule that goes with the clock

#include <cstdint>

namespace engine {

// The engine's time, advanced once at the start of each frame.
class Clock {
 public:
  static constexpr double kMaxFrameTime = 1.0 / 3.0;

  // `rawDelta` is the real time since the last frame (or the fixed frame time headless).
  void BeginFrame(double rawDelta);

  float DeltaTime() const { return inPhysicsStep_ ? physicsStep_ : static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double TimeSinceStart() const { return time_; }
  double RealTimeSinceStart() const { return realTime_; }
  float PhysicsStep() const { return physicsStep_; }
  void SetPhysicsStep(float seconds) { physicsStep_ = seconds > 0 ? seconds : physicsStep_; }
  float TimeScale() const { return timeScale_; }
  // Takes effect from the next frame's times on. [Limits: scale >= 0]
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t FrameCount() const { return frame_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  void SetInPhysicsStep(bool in) { inPhysicsStep_ = in; }

 private:
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  float timeScale_ = 1;
  float physicsStep_ = 0.02f;
  int64_t frame_ = 0;
  bool inPhysicsStep_ = false;
};

// The running engine's clock, for game code.
class Time {
 public:
  // Scaled frame time; inside a physics step, the physics step time.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();
  static double RealTimeSinceStart();
  static float PhysicsStep();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
};

}  // namespace engine
