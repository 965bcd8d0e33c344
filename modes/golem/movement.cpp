/*
 * Shifts its object each update by velocity times frame time: 3 units per second over 0.02 seconds
 * moves it 0.06 units.
 */
#include "modes/golem/movement.h"

#include "platform/core/field_codecs.h"
#include "platform/core/transform.h"
#include "platform/loop/clock.h"

namespace game {

void Movement::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("movementVector", movementVector);
}

void Movement::OnUpdate() { GetTransform().Translate(movementVector * engine::Time::DeltaTime()); }

}  // namespace game
