/*
 * Adds up frame time and invokes its callbacks once the total is due.
 */
#include "levels/after_seconds.h"

#include "platform/core/field_codecs.h"
#include "platform/loop/clock.h"

namespace game {

void AfterSeconds::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("seconds", seconds);
  s.Field("onElapsed", onElapsed);
}

void AfterSeconds::OnUpdate() {
  // After firing, elapsed stays at the firing frame's total.
  if (fired) return;
  elapsed += engine::Time::DeltaTime();
  if (!engine::TimeReached(elapsed, seconds)) return;
  fired = true;
  onElapsed.Invoke();
}

}  // namespace game
