#include "app/registration.h"

#include "app/game_modes.h"
#include "levels/levels_registration.h"
#include "platform/anim/animation_system.h"
#include "platform/nav/nav_components.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_registration.h"
#include "shell/shell_registration.h"
#include "units/units_registration.h"
#include "util/util_registration.h"

namespace game_app {

// One call per source folder that defines components, each folder's own explicit list: static
// initialisers would be dropped from the static libraries. The modes come from their table.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterAnimComponents(registry);
  engine::RegisterNavComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterUiComponents(registry);
  game::RegisterShellComponents(registry);
  game::RegisterUtilComponents(registry);
  game::RegisterUnitsComponents(registry);
  for (const GameMode& mode : GameModes()) mode.registerComponents(registry);
  game::RegisterLevelsComponents(registry);
}

void RegisterAllAssetKinds(engine::AssetLibrary& library) {
  engine::RegisterAnimAssetKinds(library);
  engine::RegisterRenderAssetKinds(library);
}

}  // namespace game_app
