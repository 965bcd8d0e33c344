/*
 * Keeps a fractional shown balance and moves it toward the real one frame by frame, rewriting the
 * label only when the two differ. OnStart sets them equal, so the display does not roll up from
 * zero.
 */
#include "shell/ui_money_counter.h"

#include "platform/core/schema.h"
#include "platform/loop/clock.h"
#include "shell/player_data.h"
#include "util/extensions_text.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kSlowestRoll = 10;  // coins per second
}

void UI_MoneyCounter::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("coins_tmp", coins_tmp).Required();
}

void UI_MoneyCounter::OnStart() {
  currentGold = static_cast<float>(PlayerData::CurrentData().Coins);
  coins_tmp->SetText(Extensions::ToIntString(currentGold));
}

void UI_MoneyCounter::OnUpdate() {
  const auto target = static_cast<float>(PlayerData::CurrentData().Coins);
  if (currentGold == target) return;
  const float gap = std::abs(target - currentGold);
  // At 0.02 s a frame, a gap of 200 gives a step of 4, while a gap of 5 uses the minimum rate and
  // gives 0.2.
  const float step = std::max(gap, kSlowestRoll) * engine::Time::DeltaTime();
  // Landing exactly on the target lets the equality test above end the roll; otherwise the value
  // could overshoot and swing back.
  if (gap <= step) currentGold = target;
  else currentGold += target > currentGold ? step : -step;
  coins_tmp->SetText(Extensions::ToIntString(currentGold));
}

}  // namespace game
