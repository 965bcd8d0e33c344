/*
 * Counts calls and, at the threshold, invokes its callbacks once.
 */
#include "levels/after_calls.h"

#include "platform/core/field_codecs.h"

namespace game {

void AfterCalls::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("calls", calls);
  s.Field("onReached", onReached);
  s.Method("Call", &AfterCalls::Call);
}

void AfterCalls::Call() {
  if (fired) return;
  counted += 1;
  if (counted < calls) return;
  // Set first, so a listener calling Call again returns at once.
  fired = true;
  onReached.Invoke();
}

}  // namespace game
