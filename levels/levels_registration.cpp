#include "levels/levels_registration.h"

#include "levels/arena_battle.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterLevelsComponents(engine::ComponentRegistry& registry) { registry.Register<ArenaBattle>(); }

}  // namespace game
