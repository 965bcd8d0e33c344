#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "util/single_instance.h"

namespace game {

// The scene's camera effects, played from anywhere through the one registered instance; the
// effects themselves are states of its animation controller.
class CameraEffects final : public engine::Component {
  ENGINE_COMPONENT(CameraEffects, Component)

 public:
  // Designer settings.
  engine::Ref<engine::AnimationController> animator;  // none: the controller on the same object

  // The registered instance, or none; a destroyed one (say, by a scene change) counts as none.
  static CameraEffects* Instance() { return instance.Get(); }

  void Describe(engine::Schema& s) override;
  void OnCreate() override;

  // Fires the controller's trigger "boss_vingette".
  void PlayEffect_BossVingette();

 private:
  static SingleInstance<CameraEffects> instance;
};

}  // namespace game
