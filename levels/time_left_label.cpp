#include "levels/time_left_label.h"

#include "levels/after_seconds.h"
#include "platform/core/due_time.h"
#include "platform/core/field_codecs.h"
#include "util/float_to_int.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void TimeLeftLabel::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("rule", rule).Required();
  s.Field("label", label).Required();
  s.Field("prefix", prefix);
}

void TimeLeftLabel::OnLateUpdate() {
  const double left = static_cast<double>(rule->seconds) - rule->elapsed;
  // The slack keeps a float-rounded 45.000001 from reading as 0:46, and the limit's own frame at 0.
  const int seconds = std::max(0, CeilToInt(left - engine::kDueSlack));
  label->SetText(fmt::format("{}{}:{:02}", prefix, seconds / 60, seconds % 60));
}

}  // namespace game
