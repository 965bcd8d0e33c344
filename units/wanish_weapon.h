#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Hides a weapon for a while; a throwing animation's event calls Wanish.
class WanishWeapon final : public engine::Component {
  ENGINE_COMPONENT(WanishWeapon, Component)

 public:
  engine::Ref<engine::SceneObject> Weapon;
  float ReappearDelay = 0;
  float _dl = 0;

  void Describe(engine::Schema& s) override;
  void Wanish();
  void OnUpdate() override;
};

}  // namespace game
