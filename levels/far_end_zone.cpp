#include "levels/far_end_zone.h"

#include "platform/core/field_codecs.h"
#include "platform/physics/capsule_collider.h"
#include "units/unit.h"

namespace game {

void FarEndZone::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("team", team);
}

void FarEndZone::OnTriggerEnter(engine::Collider& other) {
  Unit* unit = Unit::On(other.Owner());
  // Only the body counts: a unit's aggro volume reaches the zone long before the unit does.
  if (!unit || unit->team != team || unit->Cldr.Get() != &other || unit->Health <= 0 || !unit->NMA) return;
  unit->Stop();
}

}  // namespace game
