#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "util/tween_animator.h"

namespace game {

// A window that pops up: it fades in from transparent while it shrinks from 1.5 times its size
// to its normal size, in 0.3 seconds.
class PopupAnimator final : public TweenAnimator {
  ENGINE_COMPONENT(PopupAnimator, TweenAnimator)

 public:
  static constexpr float kDuration = 0.3f;   // seconds
  static constexpr float kStartScale = 1.5f;

  engine::Ref<engine::CanvasGroup> canvasGroup;  // fades the whole window
  engine::Ref<engine::Transform> rootTransform;  // scaled about its pivot

  void Describe(engine::Schema& s) override;

 protected:
  engine::Sequence GetSequence() override;
  void ResetToDefault() override;
};

}  // namespace game
