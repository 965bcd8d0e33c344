#pragma once

#include "platform/core/ref.h"
#include "platform/tween/tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The running state of a sequence, owned by the tween service and by the handles to it.
struct SequenceState {
  struct Step {
    double start = 0;
    double duration = 0;
    Ease ease = Ease::OutQuad;
    Tween::Begin begin;              // tweens
    Tween::Drive drive;              // set once begun
    std::function<void()> callback;  // callbacks
    bool begun = false;
    bool done = false;
  };

  Ref<Object> target;
  bool realtime = false;
  int64_t createdFrame = 0;
  double elapsed = 0;
  double duration = 0;
  double lastTweenStart = 0;
  bool killed = false;
  bool finished = false;
  std::vector<Step> steps;
};

// A chain of tweens, pauses and callbacks tied to a target object. It starts by itself at the
// next frame's tween step, stops when it ends, when it is killed (with its target or alone;
// nothing is completed) or when its target is destroyed. A handle to a sequence that has
// ended is inert.
class Sequence {
 public:
  explicit Sequence(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}

  // After the current end of the sequence.
  Sequence& Append(const Tween& tween);
  // Starting together with the tween appended (or joined) before it.
  Sequence& Join(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // At the current end of the sequence.
  Sequence& AppendCallback(std::function<void()> callback);
  // Real time ignores the game's time scale, so the sequence also plays while paused.
  Sequence& SetRealtime(bool realtime = true);

  // Seconds from start to end.
  double Duration() const { return state_->duration; }
  bool IsPlaying() const { return !state_->killed && !state_->finished; }
  void Kill() { state_->killed = true; }

 private:
  std::shared_ptr<SequenceState> state_;
};

}  // namespace engine
