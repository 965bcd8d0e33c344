/*
 * Destroys a let-go unit's object once the unit is dead and its object inactive, tested both when
 * it is marked and whenever it is disabled.
 */
#include "modes/squad/let_go_unit.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "units/unit.h"

namespace game {

void LetGoUnit::Release(Unit& unit) {
  LetGoUnit* mark = unit.GetComponent<LetGoUnit>();
  if (!mark) mark = &unit.Owner().AddComponent<LetGoUnit>();
  // A unit that is already hidden gets no further OnDisable, so the test must also run here.
  mark->DestroyWhenDeadAndHidden();
}

void LetGoUnit::OnDisable() { DestroyWhenDeadAndHidden(); }

void LetGoUnit::DestroyWhenDeadAndHidden() {
  engine::SceneObject& object = Owner();
  if (object.IsBeingDestroyed() || object.ActiveInHierarchy()) return;
  const Unit* unit = GetComponent<Unit>();
  if (unit && unit->Health <= 0) engine::Destroy(object);
}

}  // namespace game
