/*
 * Deals damage at intervals to the hostile units inside the trigger volume. Enter and leave events
 * maintain UnitsInContact, and OnUpdate walks that list each time the tick countdown ends. The
 * countdown runs whether or not anyone is inside, so a unit that enters can be hit before a full
 * interval has passed.
 */
#include "modes/squad/tornado_trigger.h"

#include "platform/core/due_time.h"
#include "platform/core/field_codecs.h"
#include "platform/loop/clock.h"
#include "platform/physics/collider.h"
#include "units/unit.h"

#include <algorithm>

namespace game {

void TornadoTrigger::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Owner", Owner);
  s.Field("tickInterval", tickInterval);
  s.Field("Damage", Damage);
}

bool TornadoTrigger::Hurts(const Unit& unit) const {
  if (const Unit* owner = Owner.Get()) return unit.team != owner->team;
  // Without an owner to compare teams with, team 1 is the one that gets hurt.
  return unit.team == 1;
}

void TornadoTrigger::OnTriggerEnter(engine::Collider& other) {
  Unit* unit = Unit::On(other.Owner());
  if (!unit || !Hurts(*unit)) return;
  // A unit is listed once however often it enters, so one tick damages it once.
  if (std::find(UnitsInContact.begin(), UnitsInContact.end(), unit) != UnitsInContact.end()) return;
  UnitsInContact.emplace_back(unit);
}

void TornadoTrigger::OnTriggerExit(engine::Collider& other) {
  Unit* unit = Unit::On(other.Owner());
  if (!unit) return;
  std::erase_if(UnitsInContact, [unit](const engine::Ref<Unit>& listed) { return listed.Get() == unit; });
}

void TornadoTrigger::OnDisable() { UnitsInContact.clear(); }

void TornadoTrigger::OnUpdate() {
  _tck -= engine::Time::DeltaTime();
  if (!engine::CountdownDone(_tck)) return;
  _tck = tickInterval;
  for (size_t i = 0; i < UnitsInContact.size();) {
    Unit* unit = UnitsInContact[i].Get();
    // A deactivated unit's collider left without a leave event: it is out of the volume.
    if (!unit || unit->Health <= 0 || !unit->Owner().ActiveInHierarchy()) {
      // Erasing moves the next unit into position i, so the index advances only after a hit.
      UnitsInContact.erase(UnitsInContact.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    unit->DealDamage(Damage);
    ++i;
  }
}

}  // namespace game
