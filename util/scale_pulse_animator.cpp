/*
 * Builds a run of up and down scale tweens followed by a pause, and restores scale 1 on reset.
 */
#include "util/scale_pulse_animator.h"

#include "platform/core/schema.h"
#include "platform/tween/tween.h"

namespace game {

void ScalePulseAnimator::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("root", root).Required();
  s.Field("countOfPulsing", countOfPulsing);
  s.Field("tickTime", tickTime);
  s.Field("delayTime", delayTime);
  s.Field("maxScaleValue", maxScaleValue);
}

engine::Sequence ScalePulseAnimator::GetSequence() {
  engine::Sequence run = NewRun();
  if (countOfPulsing > 0) {
    engine::Transform& element = *root;
    // Three pulses with a tickTime of 0.2 and a delayTime of 1 last 3 * 0.4 + 1 = 2.2 seconds.
    for (int i = 0; i < countOfPulsing; ++i)
      run.Append(engine::ScaleTween(element, maxScaleValue, tickTime)).Append(engine::ScaleTween(element, 1, tickTime));
  }
  run.AppendInterval(delayTime);
  return run;
}

void ScalePulseAnimator::ResetToDefault() {
  if (engine::Transform* element = root.Get()) element->SetLocalScale(engine::vec3(1));
}

}  // namespace game
