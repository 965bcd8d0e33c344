/*
 * Turns the gain in coins since the component's start into a rolling number. OnStart takes the
 * opening balance; OnUpdate runs a timer while the label is visible, and CountedAt maps that time
 * to the number shown. The gain is read afresh each frame, so coins that arrive during the roll
 * raise its goal.
 */
#include "shell/ui_level_coins_counter.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "shell/player_data.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void UI_LevelCoinsCounter::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("coins_tmp", coins_tmp).Required();
  s.Field("countTime", countTime);
}

void UI_LevelCoinsCounter::OnStart() { coinsAtStart_ = PlayerData::CurrentData().Coins; }

int UI_LevelCoinsCounter::LevelCoins() const {
  return std::max(0, PlayerData::CurrentData().Coins - coinsAtStart_);
}

int UI_LevelCoinsCounter::CountedAt(float seconds, float countTime, int amount) {
  // Also guards the division below: a zero or negative duration shows the full amount at once.
  if (countTime <= 0 || seconds >= countTime) return amount;
  const float t = std::max(seconds, 0.0f) / countTime;
  // For 100 coins over 1 s, t = 0.5 gives 1 - 0.25 = 0.75, so 75 is shown at half time.
  const float eased = 1 - (1 - t) * (1 - t);
  // An amount above 2^24 may round up as a float, hence the cap.
  return std::min(amount, static_cast<int>(std::floor(static_cast<float>(amount) * eased)));
}

void UI_LevelCoinsCounter::OnUpdate() {
  if (!coins_tmp) return;
  if (!coins_tmp->Owner().ActiveInHierarchy()) {
    shown_ = false;
    return;
  }
  // Shown this frame: the count starts from 0, so a window shown again counts again.
  if (!shown_) {
    shown_ = true;
    shownFor_ = 0;
  } else {
    shownFor_ += engine::Time::UnscaledDeltaTime();
  }
  coins_tmp->SetText(std::to_string(CountedAt(shownFor_, countTime, LevelCoins())));
}

}  // namespace game
