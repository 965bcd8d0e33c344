#include "levels/when_all_dead.h"

#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void WhenAllDead::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("root", root).Required();
  s.Field("onAllDead", onAllDead);
}

void WhenAllDead::OnUpdate() {
  if (fired || !root) return;
  // Inactive units count too: a unit that sank out of sight is still dead, not gone.
  const auto units = root->GetComponentsInChildren<Unit>(true);
  if (units.empty()) return;
  for (const Unit* unit : units)
    if (unit->Health > 0) return;
  fired = true;
  onAllDead.Invoke();
}

}  // namespace game
