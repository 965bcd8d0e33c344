/*
 * Advances the game's clocks once per frame and lets game code read those of the current engine
 * through Time.
 */
#include "platform/loop/clock.h"

#include "platform/loop/engine.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double rawDelta) {
  ++frame_;
  // Game time advances by the capped delta, while realTime_ below takes the uncapped one. After a
  // 2 s stall real time still moves on by 2 s. A negative delta counts as 0 in both.
  unscaledDelta_ = std::clamp(rawDelta, 0.0, kMaxFrameTime);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  realTime_ += std::max(rawDelta, 0.0);
}

float Time::DeltaTime() { return Engine::Current().GetClock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().GetClock().UnscaledDeltaTime(); }
double Time::TimeSinceStart() { return Engine::Current().GetClock().TimeSinceStart(); }
double Time::RealTimeSinceStart() { return Engine::Current().GetClock().RealTimeSinceStart(); }
float Time::PhysicsStep() { return Engine::Current().GetClock().PhysicsStep(); }
float Time::TimeScale() { return Engine::Current().GetClock().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().GetClock().SetTimeScale(scale); }
int64_t Time::FrameCount() { return Engine::Current().GetClock().FrameCount(); }

}  // namespace engine
