#include "modes/gathering/ui_info_panel.h"

#include "modes/squad/rts_level_manager.h"
#include "platform/core/field_codecs.h"
#include "platform/loop/clock.h"
#include "shell/player_data.h"
#include "util/extensions_text.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kSlowestRoll = 10;  // coins per second
}

void UI_InfoPanel::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("energy_tmp", energy_tmp);
  s.Field("energy_slider", energy_slider);
  s.Field("coins_tmp", coins_tmp).Required();
  s.Field("products_container", products_container);
  s.Field("product_slot_prefab", product_slot_prefab);
  s.Field("stonesSlot", stonesSlot);
  s.Field("woodSlot", woodSlot);
  s.Field("moneyAnim", moneyAnim).Required();
  s.Field("woodAnim", woodAnim);
  s.Field("stoneAnim", stoneAnim);
  s.Field("infoPanelAnimator", infoPanelAnimator);
  s.Method("UpdateUI", &UI_InfoPanel::UpdateUI);
}

// The level's starting gold, which the squad manager makes the balance; a level without that
// manager starts from the balance as it stands, so the number does not roll up from 0.
void UI_InfoPanel::OnStart() {
  const RTS_LevelManager* manager = RTS_LevelManager::Instance();
  currentGold = manager ? static_cast<float>(manager->StartGold) : static_cast<float>(PlayerData::CurrentData().Coins);
  coins_tmp->SetText(Extensions::ToIntString(currentGold));
}

void UI_InfoPanel::OnUpdate() {
  const auto target = static_cast<float>(PlayerData::CurrentData().Coins);
  if (currentGold == target) {
    moneyAnim->SetBool("pulse", false);
    return;
  }
  moneyAnim->SetBool("pulse", true);
  const float gap = std::abs(target - currentGold);
  const float step = std::max(gap, kSlowestRoll) * engine::Time::DeltaTime();
  if (gap <= step) currentGold = target;
  else currentGold += target > currentGold ? step : -step;
  coins_tmp->SetText(Extensions::ToIntString(currentGold));
}

}  // namespace game
