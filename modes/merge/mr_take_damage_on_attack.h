#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Unit;

// A unit that pays for every hit it lands with its own health.
class MR_TakeDamageOnAttack final : public engine::Component {
  ENGINE_COMPONENT(MR_TakeDamageOnAttack, Component)

 public:
  engine::Ref<Unit> U;
  int damage = 1;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void DealtDamage(Unit& to);
};

}  // namespace game
