#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Unit;

// A trigger volume that tells its unit of the hostile units of its lane inside it.
class UnitAgroTrigger final : public engine::Component {
  ENGINE_COMPONENT(UnitAgroTrigger, Component)

 public:
  engine::Ref<Unit> MyUnit;

  void Describe(engine::Schema& s) override;
  // The first step inside counts as much as the later ones: a unit may be added on either.
  void OnTriggerEnter(engine::Collider& other) override { Notice(other); }
  void OnTriggerStay(engine::Collider& other) override { Notice(other); }
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Notice(engine::Collider& other);
};

}  // namespace game
