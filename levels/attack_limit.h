#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace game {

// A merge level rule: the player has `attacks` attacks to win. An attack is lost when, with
// enemies still alive, no unit of the player's is left in the fight; the last lost attack
// invokes `onOutOfAttacks` once and freezes the round flow where it stands (the enemies keep
// cheering), so nothing resets behind the outcome screen. `attacksText`, when set, shows the
// attacks left. `attacks` of 0 or less sets no limit.
class AttackLimit final : public engine::Component {
  ENGINE_COMPONENT(AttackLimit, Component)

 public:
  int attacks = 0;
  engine::Ref<engine::Label> attacksText;
  engine::CallbackList<> onOutOfAttacks;
  int lost = 0;
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;

 private:
  bool countedThisAttack_ = false;
};

}  // namespace game
