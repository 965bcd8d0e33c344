/*
 * Looks up the unit on its object or above it at start, throwing if there is none, and
 * instantiates the effect when that unit's OnDeath fires.
 */
#include "units/spawn_on_death.h"

#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "units/unit.h"

namespace game {

void SpawnOnDeath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("effectPrefab", effectPrefab).Required();
  s.Field("offset", offset);
}

void SpawnOnDeath::OnStart() {
  Unit* unit = Owner().GetComponentInParent<Unit>();
  if (!unit) throw engine::MissingReference("SpawnOnDeath on '" + Owner().Name() + "' has no unit on it or above it");
  // The position is read when the event fires, so the effect appears where the unit died and not
  // where it started.
  unit->OnDeath.AddListener(*this, [this, unit] {
    engine::Instantiate(*effectPrefab, unit->GetTransform().Position() + offset, engine::Identity());
  });
}

}  // namespace game
