#pragma once

#include "platform/core/component.h"

namespace game {

class Unit;

// Marks a unit its squad no longer manages. Every respawn makes a new unit and a dead one only
// deactivates itself, so without this the bodies of let-go units would pile up wave after
// wave: the unit's object is destroyed once it is dead and has deactivated itself.
class LetGoUnit final : public engine::Component {
  ENGINE_COMPONENT(LetGoUnit, Component)

 public:
  // Marks `unit`; one already dead and hidden goes at once.
  static void Release(Unit& unit);

  void OnDisable() override;

 private:
  void DestroyWhenDeadAndHidden();
};

}  // namespace game
