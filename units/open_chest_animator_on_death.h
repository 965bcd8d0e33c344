/*
 * Declares a component that links one unit's death to one chest's animator, both given as fields
 * instead of being looked up in the hierarchy.
 */
#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

namespace game {

class Unit;

// Opens a chest when a given unit dies.
class OpenChestAnimatorOnDeath final : public engine::Component {
  ENGINE_COMPONENT(OpenChestAnimatorOnDeath, Component)

 public:
  engine::Ref<Unit> UnitToDie;
  engine::Ref<engine::AnimationController> ChestAnmtr;
  std::string AnimtorTrigger;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  // Public, so the chest can also be opened without a death.
  void Dead();
};

}  // namespace game
