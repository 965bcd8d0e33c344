#include "modes/merge/ui_new_unit_canvas.h"

#include "modes/merge/pickable.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "units/unit.h"
#include "util/extensions_hierarchy.h"

#include <fmt/format.h>

namespace game {

void UI_NewUnitCanvas::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("levelTmp", levelTmp);
  s.Field("newUnitSpawnPoint", newUnitSpawnPoint).Required();
  s.Method("ClickOnGet", &UI_NewUnitCanvas::ClickOnGet);
}

void UI_NewUnitCanvas::ShowUnit(Pickable& newPickable) {
  if (!newUnitSpawnPoint) throw engine::MissingReference("the new-unit card has no newUnitSpawnPoint");
  Extensions::ClearChildren(*newUnitSpawnPoint);
  if (levelTmp) levelTmp->SetText(fmt::format("LEVEL {0}", newPickable.Level()));
  Pickable& copy = engine::Instantiate(newPickable, newUnitSpawnPoint.Get());
  engine::Transform& t = copy.GetTransform();
  t.SetLocalScale({1, 1, 1});
  t.SetLocalRotation(engine::quat(1, 0, 0, 0));
  t.SetLocalPosition({0, 0, 0});
  if (Unit* unit = copy.GetComponent<Unit>()) {
    // A model on show, not a fighter: it must not join the battle from the card. A disabled
    // unit never starts, so it is given its full health here, or it would show as dead.
    unit->SetEnabled(false);
    unit->Health = unit->MaxHealth;
    if (unit->NMA) unit->NMA->SetEnabled(false);
    unit->StartTask(unit->DemoAttackCoroutine());
  }
  Owner().SetActive(true);
}

void UI_NewUnitCanvas::ClickOnGet() { Owner().SetActive(false); }

}  // namespace game
