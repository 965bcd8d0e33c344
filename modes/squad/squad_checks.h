#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Scene checks of the squad battle's designer data: a respawn wave or a tornado cooldown of 0
// seconds or less (its bar would divide by it).
void AddSquadChecks(engine::SceneManager& scenes);

}  // namespace game
