/*
 * Switches a team 0 unit to path-finding when it enters the trigger, and can also put it on a
 * fixed lane. Leaving the trigger undoes none of this.
 */
#include "modes/merge/mr_enable_unit_nma_on_trigger.h"

#include "modes/merge/mr_take_damage_on_attack.h"
#include "platform/core/field_codecs.h"
#include "platform/physics/collider.h"
#include "units/unit.h"

namespace game {

void MR_EnableUnitNMAOnTrigger::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("AttackPoint", AttackPoint);
  s.Field("ForceLaneNum", ForceLaneNum);
  s.Field("ForcedLaneNum", ForcedLaneNum);
}

void MR_EnableUnitNMAOnTrigger::OnTriggerEnter(engine::Collider& other) {
  Unit* u = other.Owner().GetComponent<Unit>();
  if (!u || u->team != 0) return;
  u->UseNMAPathing = true;
  // Disabling is enough: the component's listener stays attached, but it checks Enabled() on each
  // hit.
  if (auto* selfDamage = u->GetComponent<MR_TakeDamageOnAttack>()) selfDamage->SetEnabled(false);
  if (ForceLaneNum) u->CurrentLane = ForcedLaneNum;
}

}  // namespace game
