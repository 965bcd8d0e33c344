#include "util/tween_animator.h"

#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_service.h"

namespace game {

void TweenAnimator::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("playOnEnable", playOnEnable);
  s.Field("loop", loop);
  s.Method("Animate", &TweenAnimator::Animate);
  s.Method("StopAnimation", &TweenAnimator::StopAnimation);
}

void TweenAnimator::OnEnable() {
  if (loop) {
    // Through a Ref, so a callback that outlives the animator does nothing.
    _callback = [self = engine::Ref<TweenAnimator>(this)] {
      if (TweenAnimator* animator = self.Get()) animator->Animate();
    };
  }
  if (playOnEnable) Animate();
}

void TweenAnimator::OnDisable() {
  // While the object is being destroyed there is nothing left worth resetting, and its children
  // (often the animated ones) are already gone; the runs end with the animator anyway.
  if (Owner().IsBeingDestroyed()) {
    engine::Tweens::Kill(*this);
    return;
  }
  StopAnimation();
}

void TweenAnimator::Animate() {
  engine::Sequence run = GetSequence();
  if (_callback) run.AppendCallback(_callback);
}

void TweenAnimator::StopAnimation() {
  engine::Tweens::Kill(*this);
  ResetToDefault();
}

void TweenAnimator::SetCallback(std::function<void()> callback) {
  _callback = [callback = std::move(callback)] {
    if (callback) callback();
  };
}

engine::Sequence TweenAnimator::NewRun() { return engine::Tweens::NewSequence(*this).SetRealtime(); }

}  // namespace game
