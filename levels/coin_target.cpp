/*
 * Compares the saved coin balance with a target each frame and fires once, while the label goes on
 * being refreshed afterwards.
 */
#include "levels/coin_target.h"

#include "platform/core/field_codecs.h"
#include "shell/player_data.h"

#include <fmt/format.h>

namespace game {

void CoinTarget::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("target", target);
  s.Field("label", label);
  s.Field("prefix", prefix);
  s.Field("onReached", onReached);
}

void CoinTarget::OnUpdate() {
  if (fired || PlayerData::CurrentData().Coins < target) return;
  // Set before the call, so a failing callback is not invoked again.
  fired = true;
  onReached.Invoke();
}

void CoinTarget::OnLateUpdate() {
  if (label) label->SetText(fmt::format("{}{}/{}", prefix, PlayerData::CurrentData().Coins, target));
}

}  // namespace game
