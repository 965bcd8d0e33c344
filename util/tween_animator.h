#pragma once

#include "platform/core/component.h"
#include "platform/tween/sequence.h"

#include <functional>

namespace game {

// Base of the interface animators: plays, loops, stops and resets one animation built as a
// tween sequence tied to the animator. Every run plays in real time, so menus still animate
// while the game is paused.
class TweenAnimator : public engine::Component {
  ENGINE_OBJECT(TweenAnimator, Component)

 public:
  bool playOnEnable = false;  // play whenever the component is enabled
  bool loop = false;          // start the next run each time one ends

  void Describe(engine::Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;

  // Builds a run and starts it (at the next tween step); the callback, if any, ends it. A run
  // started while another plays goes on beside it.
  void Animate();
  // Kills every run of this animator where it stands, without completing it, then resets.
  void StopAnimation();
  // Called at the end of every later run, in place of the loop; the next enabling with `loop`
  // set puts the loop back.
  void SetCallback(std::function<void()> callback);

 protected:
  // A new run, tied to this animator and in real time; it starts by itself.
  virtual engine::Sequence GetSequence() = 0;
  // Puts the animated properties back to their starting values. Skips references that are
  // none: a disable during a scene unload comes after the children are gone.
  virtual void ResetToDefault() = 0;

  // A new empty real-time sequence tied to this animator, for GetSequence.
  engine::Sequence NewRun();

 private:
  std::function<void()> _callback;
};

}  // namespace game
