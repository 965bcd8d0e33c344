#include "units/kill_reward.h"

namespace game {

// The flying-coins display is not in this build yet, so no level has one and no kill is paid.
bool ShowKillCoin(engine::vec3) { return false; }

}  // namespace game
