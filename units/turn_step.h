#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

// Turns `t` toward the look rotation of `direction` by at most 360 degrees per second of `dt`,
// without overshooting; a turn too small to measure snaps onto the target.
void TurnStep(engine::Transform& t, engine::vec3 direction, float dt);

}  // namespace game
