/*
 * Lays out steps on a timeline held in the shared SequenceState, each with its start in seconds
 * from the beginning. duration marks the current end, and lastTweenStart is where Join places a
 * tween.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
  state_->lastTweenStart = state_->duration;
  return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween) {
  SequenceState::Step step;
  step.start = state_->lastTweenStart;
  step.duration = tween.Duration();
  step.ease = tween.GetEase();
  step.begin = tween.BeginFunction();
  state_->steps.push_back(std::move(step));
  // Joined to a 2 s tween at 0, one of 0.5 s leaves the end at 2 and one of 3 s moves it to 3.
  state_->duration = std::max(state_->duration, state_->lastTweenStart + tween.Duration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastTweenStart stays put, so a Join after a pause still starts with the last tween.
  if (seconds > 0) state_->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  SequenceState::Step step;
  step.start = state_->duration;
  step.callback = std::move(callback);
  state_->steps.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::SetRealtime(bool realtime) {
  state_->realtime = realtime;
  return *this;
}

}  // namespace engine
