/*
 * Measures the angle left to the target rotation and slerps by the share of it that this step
 * allows.
 */
#include "units/turn_step.h"

#include <algorithm>
#include <cmath>

namespace game {

void TurnStep(engine::Transform& t, engine::vec3 direction, float dt) {
  const engine::quat target = engine::LookRotation(direction);
  const engine::quat current = t.Rotation();
  // q and -q are the same rotation, so the absolute value measures the shorter way; the cap keeps
  // rounding from pushing acos out of its domain.
  const float c = std::min(std::abs(engine::QuatDot(current, target)), 1.0f);
  const float angle = c > 0.99999899f ? 0.0f : 2.0f * std::acos(c) * 57.29578f;
  // Zero is split off because the other branch divides by the angle. At dt 0.02 the limit is 7.2
  // degrees, so a 90 degree turn advances by 0.08.
  if (angle == 0.0f) t.SetRotation(target);
  else t.SetRotation(engine::SlerpUnclamped(current, target, std::min(1.0f, 360.0f * dt / angle)));
}

}  // namespace game
