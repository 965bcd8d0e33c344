#pragma once

#include "platform/loop/engine.h"
#include "platform/tween/sequence.h"

#include <memory>
#include <vector>

namespace engine {

// Plays the sequences, at each frame's tween step, in the order they were made. Setters and
// callbacks run behind the engine's guard; one that throws is logged and ends its sequence.
class TweenService final : public EngineService {
 public:
  explicit TweenService(const Clock& clock) : clock_(clock) {}

  Sequence NewSequence(Object& target);
  // Stops every sequence tied to the target where it stands, without completing it. Returns
  // how many were playing.
  int Kill(const Object& target);
  // Frame step 5.
  void Advance();
  int PlayingCount() const;

 private:
  void AdvanceOne(SequenceState& s, double delta);

  const Clock& clock_;
  std::vector<std::shared_ptr<SequenceState>> sequences_;
};

// The running engine's tweens, for game code; throws MissingReference without a tween service.
class Tweens {
 public:
  static TweenService& Service();
  static Sequence NewSequence(Object& target) { return Service().NewSequence(target); }
  static int Kill(const Object& target) { return Service().Kill(target); }
};

// Adds a tween service to the engine, advanced at each frame's tween step.
TweenService& InstallTweens(Engine& engine);

}  // namespace engine
