/*
 * Subtracts a set amount from the current player's coins when its bound method is called.
 */
#include "shell/take_money_on_click.h"

#include "platform/core/schema.h"
#include "shell/player_data.h"
#include "util/clamped_int.h"

namespace game {

void TakeMoneyOnClick::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("moneyAmount", moneyAmount);
  s.Method("ClickOntakeMoney", &TakeMoneyOnClick::ClickOntakeMoney);
}

void TakeMoneyOnClick::ClickOntakeMoney() {
  PlayerData& data = PlayerData::CurrentData();
  // Widened to 64 bits before the minus sign, because negating the lowest int would overflow.
  data.Coins = AddClamped(data.Coins, -static_cast<std::int64_t>(moneyAmount));
}

}  // namespace game
