/*
 * Reads the pivot's position anew each frame, so the orbit follows a moving pivot; 10 degrees per
 * second over 0.02 seconds turns 0.2 degrees.
 */
#include "modes/golem/rotator.h"

#include "platform/core/field_codecs.h"
#include "platform/core/transform.h"
#include "platform/loop/clock.h"

namespace game {

void Rotator::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("axis", axis);
  s.Field("rotationPoint", rotationPoint).Required();
  s.Field("speed", speed);
}

void Rotator::OnLateUpdate() {
  GetTransform().RotateAround(rotationPoint->Position(), axis, speed * engine::Time::DeltaTime());
}

}  // namespace game
