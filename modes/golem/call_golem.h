#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class Unit;

// Brings a golem that fights as a unit into play: Space (or a button calling CallIn) shows it,
// held still, and `OrderDelay` seconds later it sets off to fight its way to `OrderPos`. Once
// the order is given this component disables itself and runs no more.
class CallGolem final : public engine::Component {
  ENGINE_COMPONENT(CallGolem, Component)

 public:
  engine::Ref<Unit> GolemUnit;
  float OrderDelay = 0;  // seconds from the call to the order
  engine::Ref<engine::Transform> OrderPos;  // where the golem is sent

  // Run-time state.
  float _dly = 0;     // seconds since the call
  bool Call = false;  // the golem was called

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;

  // What Space does, for an on-screen button; nothing once the golem has its order (or while
  // this component is off, as the key then does nothing either).
  void CallIn();

 private:
  void Summon();
};

}  // namespace game
