#include "platform/tween/tween_service.h"

#include "platform/core/due_time.h"
#include "platform/core/guard.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are summed in floating point; a step due at 0.3 s must not miss the frame whose
// sum lands a hair below it. The same slack as every other wait of the game.
constexpr double kTimeTolerance = kDueSlack;

}  // namespace

Sequence TweenService::NewSequence(Object& target) {
  auto state = std::make_shared<SequenceState>();
  state->target.Reset(&target);
  state->createdFrame = clock_.FrameCount();
  sequences_.push_back(state);
  return Sequence(std::move(state));
}

int TweenService::Kill(const Object& target) {
  int count = 0;
  for (const auto& s : sequences_) {
    if (s->killed || s->finished || s->target.Get() != &target) continue;
    s->killed = true;
    ++count;
  }
  return count;
}

int TweenService::PlayingCount() const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                        [](const auto& s) { return !s->killed && !s->finished; }));
}

void TweenService::Advance() {
  // Sequences made during this pass (by a callback) start at the next one.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<SequenceState> s = sequences_[i];
    if (s->killed || s->finished || s->createdFrame == clock_.FrameCount()) continue;
    // A destroyed target ends its sequences quietly, before anything reaches its memory.
    if (!s->target) {
      s->killed = true;
      continue;
    }
    AdvanceOne(*s, s->realtime ? clock_.UnscaledDeltaTime() : clock_.DeltaTime());
  }
  std::erase_if(sequences_, [](const auto& s) { return s->killed || s->finished; });
}

void TweenService::AdvanceOne(SequenceState& s, double delta) {
  s.elapsed += delta;
  const Object* context = s.target.Get();
  // By index: a callback may append to this very sequence.
  for (size_t i = 0; i < s.steps.size() && !s.killed; ++i) {
    if (s.steps[i].done || s.elapsed + kTimeTolerance < s.steps[i].start) continue;
    SequenceState::Step& step = s.steps[i];
    const bool ends = s.elapsed + kTimeTolerance >= step.start + step.duration;
    const float progress = ends ? 1.0f : static_cast<float>((s.elapsed - step.start) / step.duration);
    step.done = ends;
    bool ok = true;
    if (step.callback) {
      const auto callback = step.callback;  // the steps may move if it appends to them
      ok = Guarded(context, "tween callback", callback);
    } else {
      if (!step.begun) {
        step.begun = true;
        const Tween::Begin begin = step.begin;  // as above
        Tween::Drive drive;
        ok = Guarded(context, "tween start", [&] { drive = begin(); });
        s.steps[i].drive = std::move(drive);
      }
      const SequenceState::Step& now = s.steps[i];
      if (ok && now.drive) ok = Guarded(context, "tween", [&] { now.drive(EaseValue(now.ease, progress)); });
    }
    if (!ok) s.killed = true;
  }
  if (!s.killed && s.elapsed + kTimeTolerance >= s.duration &&
      std::all_of(s.steps.begin(), s.steps.end(), [](const auto& st) { return st.done; }))
    s.finished = true;
}

TweenService& Tweens::Service() {
  if (auto* s = Engine::Current().FindService<TweenService>()) return *s;
  throw MissingReference("MissingReference: no tween service is installed in the engine (InstallTweens)");
}

TweenService& InstallTweens(Engine& engine) {
  TweenService& tweens = engine.AddService(std::make_unique<TweenService>(engine.GetClock()));
  engine.Slots().advanceTweens.Add([&tweens] { tweens.Advance(); });
  return tweens;
}

}  // namespace engine
