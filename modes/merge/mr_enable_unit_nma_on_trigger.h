#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// A battlefield zone: player units that enter it stop walking their lane line and find their
// way by path-finding (and stop paying for their hits).
class MR_EnableUnitNMAOnTrigger final : public engine::Component {
  ENGINE_COMPONENT(MR_EnableUnitNMAOnTrigger, Component)

 public:
  engine::Ref<engine::Transform> AttackPoint;  // kept for scene wiring
  bool ForceLaneNum = false;
  int ForcedLaneNum = 0;

  void Describe(engine::Schema& s) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
