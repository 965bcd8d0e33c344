/*
 * Listens for the hits its unit deals and damages that same unit in return, by an amount that
 * depends on whether the target itself can do damage.
 */
#include "modes/merge/mr_take_damage_on_attack.h"

#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void MR_TakeDamageOnAttack::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("damage", damage);
}

void MR_TakeDamageOnAttack::OnStart() {
  U.Reset(GetComponent<Unit>());
  if (U) U->OnDamageDealt.AddListener(*this, [this](Unit& to) { DealtDamage(to); });
}

void MR_TakeDamageOnAttack::DealtDamage(Unit& to) {
  // Checked on each hit because the listener outlives a disabling of the component.
  if (!Enabled() || !U) return;
  // Striking a harmless unit costs nothing.
  U->DealDamage(to.Damage > 0 ? static_cast<float>(damage) : to.Damage);
}

}  // namespace game
