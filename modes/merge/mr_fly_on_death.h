#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigidbody.h"

namespace game {

class Unit;

// Throws a unit's body by a physics impulse when it dies; respawning makes the body kinematic
// again.
class MR_FlyOnDeath final : public engine::Component {
  ENGINE_COMPONENT(MR_FlyOnDeath, Component)

 public:
  engine::Ref<Unit> U;
  engine::Ref<engine::Rigidbody> RB;
  engine::Ref<engine::NavAgent> NMA;
  float ExplosionPowerUp = 0;
  float ExplosionPowerSide = 0;  // the largest sideways impulse, either way
  float ExplosionPowerBack = 0;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void Died();
};

}  // namespace game
