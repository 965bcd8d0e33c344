/*
 * Sets the chest's trigger when a collider belonging to a team 0 unit enters, then disables itself
 * and sets that unit's "win" flag.
 */
#include "units/trigger_open_chest_on_unit.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "units/unit.h"

namespace game {

void TriggerOpenChestOnUnit::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("ChestAnmtr", ChestAnmtr).Required();
  s.Field("AnimtorTrigger", AnimtorTrigger);
}

void TriggerOpenChestOnUnit::OnTriggerEnter(engine::Collider& other) {
  // Looks only at the collider's own object, not at its parents.
  Unit* u = other.Owner().GetComponent<Unit>();
  if (!u || u->team != 0) return;
  ChestAnmtr->SetTrigger(AnimtorTrigger);
  SetEnabled(false);
  u->Anmtr->SetBool("win", true);
}

}  // namespace game
