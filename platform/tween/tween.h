#pragma once

#include "platform/tween/ease.h"

#include <functional>

namespace engine {

class Transform;

// One value animation, placed in a sequence. It reads its starting value when it starts (not
// when it is made), so a tween that follows another starts from where that one ended.
class Tween {
 public:
  // Moves the value for an eased progress in [0, 1].
  using Drive = std::function<void(float eased)>;
  // Runs when the tween starts: reads the starting value and returns what moves it (or an
  // empty function when there is nothing left to move).
  using Begin = std::function<Drive()>;

  Tween(float duration, Begin begin) : duration_(duration > 0 ? duration : 0), begin_(std::move(begin)) {}

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  float Duration() const { return duration_; }
  Ease GetEase() const { return ease_; }
  const Begin& BeginFunction() const { return begin_; }

 private:
  float duration_;
  Ease ease_ = Ease::OutQuad;
  Begin begin_;
};

// A float from the getter's value at the start to `end`, written through the setter.
Tween FloatTween(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
// The local scale of `target` to (v, v, v); does nothing once the transform is gone.
Tween ScaleTween(Transform& target, float v, float duration);

}  // namespace engine
