#include "shell/shell_registration.h"

#include "shell/game_manager.h"
#include "shell/loader_controls.h"
#include "shell/privacy_policy.h"
#include "shell/scenes_loader.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>();
  registry.Register<ScenesLoader>();
  registry.Register<PrivacyPolicy>();
  registry.Register<LoaderControls>();
}

}  // namespace game
