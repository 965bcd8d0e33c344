#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

#include <string>

namespace game {

// A level rule: once the player's coin balance reaches `target`, invokes `onReached` once; a
// gathering level wires its win this way. `label`, when set, shows the progress as `prefix`
// then balance/target ("Coins 12/60"). The balance is read from the save record every frame, so
// coins from any source count, and spending can take it back down before the target is met.
class CoinTarget final : public engine::Component {
  ENGINE_COMPONENT(CoinTarget, Component)

 public:
  int target = 0;  // coins; reached at once when the balance already holds it
  engine::Ref<engine::Label> label;
  std::string prefix;
  engine::CallbackList<> onReached;
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
  // After the frame's updates, so it shows what the deliveries of this frame have paid.
  void OnLateUpdate() override;
};

}  // namespace game
