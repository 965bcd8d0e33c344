/*
 * Keeps MyUnit's Targets list in step with what overlaps the trigger volume, adding units on entry
 * or stay and removing them on exit. Choosing a CurrTarget from that list is left to the unit's
 * own code.
 */
#include "units/unit_agro_trigger.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "units/unit.h"

#include <algorithm>

namespace game {

void UnitAgroTrigger::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("MyUnit", MyUnit);
}

void UnitAgroTrigger::Notice(engine::Collider& other) {
  Unit* u = Unit::On(other.Owner());
  Unit* mine = MyUnit.Get();
  if (!u || !mine || u->CurrentLane != mine->CurrentLane || u->team == mine->team) return;
  auto& targets = mine->Targets;
  // Stay calls repeat while the overlap lasts, so the search keeps a unit from being listed twice.
  if (std::find(targets.begin(), targets.end(), u) == targets.end()) targets.emplace_back(u);
}

void UnitAgroTrigger::OnTriggerExit(engine::Collider& other) {
  Unit* u = Unit::On(other.Owner());
  Unit* mine = MyUnit.Get();
  // Lanes are not compared here, so a unit that switched lanes after it was added is still
  // removed.
  if (!u || !mine || u->team == mine->team) return;
  auto& targets = mine->Targets;
  if (auto it = std::find(targets.begin(), targets.end(), u); it != targets.end()) targets.erase(it);
}

}  // namespace game
