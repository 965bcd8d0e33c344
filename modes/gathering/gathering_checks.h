#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Scene checks of the gathering mode's designer data: a worker whose agent stops 0 or less
// short of its destination (it would never count as arrived, so it would never work or pay), a
// product whose flight speed is 0 or less, and a build stage that names one product twice in
// its needs (the second entry never fills).
void AddGatheringChecks(engine::SceneManager& scenes);

}  // namespace game
