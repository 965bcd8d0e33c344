#include "util/camera_effects.h"

#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace game {

engine::Ref<CameraEffects> CameraEffects::instance;

void CameraEffects::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("animator", animator);
  s.Method("PlayEffect_BossVingette", &CameraEffects::PlayEffect_BossVingette);
}

void CameraEffects::OnCreate() {
  if (instance && instance.Get() != this) {
    // A second camera rig: only this component goes, and it does nothing until it is gone.
    SetEnabled(false);
    engine::Destroy(*this);
    return;
  }
  instance = this;
  if (!animator) animator = GetComponent<engine::AnimationController>();
}

void CameraEffects::PlayEffect_BossVingette() { animator->SetTrigger("boss_vingette"); }

}  // namespace game
