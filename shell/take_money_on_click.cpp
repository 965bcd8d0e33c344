#include "shell/take_money_on_click.h"

#include "platform/core/schema.h"
#include "shell/player_data.h"

namespace game {

void TakeMoneyOnClick::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("moneyAmount", moneyAmount);
  s.Method("ClickOntakeMoney", &TakeMoneyOnClick::ClickOntakeMoney);
}

void TakeMoneyOnClick::ClickOntakeMoney() { PlayerData::CurrentData().Coins -= moneyAmount; }

}  // namespace game
