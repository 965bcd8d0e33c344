#include "levels/leave_field_zone.h"

#include "platform/core/field_codecs.h"
#include "platform/physics/capsule_collider.h"
#include "units/unit.h"

namespace game {

void LeaveFieldZone::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("team", team);
}

void LeaveFieldZone::OnTriggerEnter(engine::Collider& other) {
  Unit* unit = Unit::On(other.Owner());
  // Only the body counts: a unit's aggro volume reaches the zone long before the unit does.
  if (!unit || unit->team != team || unit->Cldr.Get() != &other || unit->Health <= 0) return;
  unit->DealDamage(unit->Health);
}

}  // namespace game
