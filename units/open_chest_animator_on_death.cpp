/*
 * Subscribes to the unit's OnDeath at start and answers it by setting the configured trigger on
 * the chest's animator; Describe also registers Dead as a method callable by name.
 */
#include "units/open_chest_animator_on_death.h"

#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void OpenChestAnimatorOnDeath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("UnitToDie", UnitToDie).Required();
  s.Field("ChestAnmtr", ChestAnmtr).Required();
  s.Field("AnimtorTrigger", AnimtorTrigger);
  s.Method("Dead", &OpenChestAnimatorOnDeath::Dead);
}

void OpenChestAnimatorOnDeath::OnStart() {
  UnitToDie->OnDeath.AddListener(*this, [this] { Dead(); });
}

void OpenChestAnimatorOnDeath::Dead() { ChestAnmtr->SetTrigger(AnimtorTrigger); }

}  // namespace game
