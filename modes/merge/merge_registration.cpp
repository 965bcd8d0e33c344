#include "modes/merge/merge_registration.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterMergeComponents(engine::ComponentRegistry& registry) {
  registry.Register<MergeRoll_LevelManager>();
}

}  // namespace game
