#pragma once

#include "platform/core/component.h"

namespace game {

// The explosion's volume: every unit of one team that enters it takes the damage once.
class MR_BombCollider final : public engine::Component {
  ENGINE_COMPONENT(MR_BombCollider, Component)

 public:
  int teamToDamage = 0;
  float damage = 0;

  void Describe(engine::Schema& s) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
