/*
 * Switches the effect object on and off through two methods that Describe registers by name; both
 * dereference AttackFXObject, which is why it is a required field.
 */
#include "units/anim_attack_fx.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

namespace game {

void AnimAttackFX::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("AttackFXObject", AttackFXObject).Required();
  s.Method("AttackStart", &AnimAttackFX::AttackStart);
  s.Method("AttackEnd", &AnimAttackFX::AttackEnd);
}

void AnimAttackFX::AttackStart() { AttackFXObject->SetActive(true); }

void AnimAttackFX::AttackEnd() { AttackFXObject->SetActive(false); }

}  // namespace game
