/*
 * Claims the single shared instance on creation and turns effect calls into triggers on the
 * animator.
 */
#include "util/camera_effects.h"

#include "platform/core/schema.h"

namespace game {

SingleInstance<CameraEffects> CameraEffects::instance;

void CameraEffects::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("animator", animator);
  s.Method("PlayEffect_BossVingette", &CameraEffects::PlayEffect_BossVingette);
}

void CameraEffects::OnCreate() {
  // A second camera rig: only its component goes.
  if (!instance.Claim(*this, LaterCopy::RemovesComponent)) return;
  // A controller set in the scene wins over the one found here.
  if (!animator) animator = GetComponent<engine::AnimationController>();
}

// Needs animator to be set, by the scene or by OnCreate.
void CameraEffects::PlayEffect_BossVingette() { animator->SetTrigger("boss_vingette"); }

}  // namespace game
