#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Shows an effect while an attack animation swings; the clip's events call the two operations.
class AnimAttackFX final : public engine::Component {
  ENGINE_COMPONENT(AnimAttackFX, Component)

 public:
  engine::Ref<engine::SceneObject> AttackFXObject;

  void Describe(engine::Schema& s) override;
  void AttackStart();
  void AttackEnd();
};

}  // namespace game
