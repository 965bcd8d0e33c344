/*
 * Starts a camera effect and a timed message on enabling, reaching the camera through its shared
 * instance.
 */
#include "util/effects_activation.h"

#include "platform/core/schema.h"
#include "util/camera_effects.h"

namespace game {
namespace {

constexpr float kMessageSeconds = 1.5f;

}  // namespace

void EffectsActivation::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("bossVingette", bossVingette);
  s.Field("uiMessage", uiMessage);
}

void EffectsActivation::OnEnable() {
  // Without a registered instance the effect is skipped and the message still shows.
  if (CameraEffects* effects = CameraEffects::Instance(); effects && bossVingette) effects->PlayEffect_BossVingette();
  if (uiMessage) uiMessage->SetActive(true);
  StartTask(HideMessage_Coroutine());
}

engine::Task EffectsActivation::HideMessage_Coroutine() {
  co_await engine::Wait(kMessageSeconds);
  // Checked again, as the object may have gone during the wait.
  if (uiMessage) uiMessage->SetActive(false);
}

}  // namespace game
