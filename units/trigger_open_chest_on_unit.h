#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

namespace game {

// A trigger volume that opens a chest for the first player-side unit to walk in, which cheers.
class TriggerOpenChestOnUnit final : public engine::Component {
  ENGINE_COMPONENT(TriggerOpenChestOnUnit, Component)

 public:
  engine::Ref<engine::AnimationController> ChestAnmtr;
  std::string AnimtorTrigger;

  void Describe(engine::Schema& s) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
