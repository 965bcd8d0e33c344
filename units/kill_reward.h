#pragma once

#include "platform/core/math.h"

namespace game {

// A killed enemy's coin: when the level shows a flying-coins display, a coin flies from
// `worldPoint` to the counter and the answer is true (the kill is paid); without one, false.
bool ShowKillCoin(engine::vec3 worldPoint);

}  // namespace game
