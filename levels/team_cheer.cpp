/*
 * Lets a scene callback halt one team's living, enabled units and switch on their win animation.
 */
#include "levels/team_cheer.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/field_codecs.h"
#include "platform/core/world.h"
#include "units/unit.h"

namespace game {

void TeamCheer::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("team", team);
  s.Method("Cheer", &TeamCheer::Cheer);
}

void TeamCheer::Cheer() {
  for (Unit* unit : engine::FindObjectsOfType<Unit>()) {
    if (unit->team != team || !unit->Enabled() || unit->Health <= 0) continue;
    // Agent and animator are checked separately, so a unit lacking one still gets the other step.
    if (unit->NMA) unit->Stop();
    if (unit->Anmtr) unit->Anmtr->SetBool("win", true);
  }
}

}  // namespace game
