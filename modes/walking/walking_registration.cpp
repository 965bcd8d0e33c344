/*
 * Adds the walking mode's player and scene controller to the registry passed in, as component
 * types.
 */
#include "modes/walking/walking_registration.h"

#include "modes/walking/game_contoller.h"
#include "modes/walking/walking_orc.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterWalkingComponents(engine::ComponentRegistry& registry) {
  registry.Register<WalkingOrc>();
  registry.Register<gameContoller>();
}

}  // namespace game
