#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "util/tween_animator.h"

namespace game {

// An element that pulses: `countOfPulsing` times up to `maxScaleValue` and back to 1, then a
// pause. A run starts from the element's current scale.
class ScalePulseAnimator final : public TweenAnimator {
  ENGINE_COMPONENT(ScalePulseAnimator, TweenAnimator)

 public:
  engine::Ref<engine::Transform> root;  // the element that pulses
  int countOfPulsing = 0;               // pulses per run [Limits: >= 0]
  float tickTime = 0;                   // seconds of each half pulse, up or down
  float delayTime = 0;                  // seconds of rest after the pulses
  float maxScaleValue = 0;              // uniform scale at the top of a pulse

  void Describe(engine::Schema& s) override;

 protected:
  engine::Sequence GetSequence() override;
  void ResetToDefault() override;
};

}  // namespace game
