#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/loop/task.h"

namespace game {

// Each time it is enabled: plays the boss vignette of the scene's camera effects when asked to,
// and shows a message for a moment.
class EffectsActivation final : public engine::Component {
  ENGINE_COMPONENT(EffectsActivation, Component)

 public:
  // Designer settings.
  bool bossVingette = false;  // enabling plays CameraEffects' boss vignette
  engine::Ref<engine::SceneObject> uiMessage;  // shown on enabling, hidden 1.5 s of game time later

  void Describe(engine::Schema& s) override;
  void OnEnable() override;

 private:
  // Every enabling starts its own; so the first of two quick enablings hides the message.
  engine::Task HideMessage_Coroutine();
};

}  // namespace game
