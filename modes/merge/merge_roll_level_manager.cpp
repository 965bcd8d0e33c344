#include "modes/merge/merge_roll_level_manager.h"

#include "platform/core/field_codecs.h"
#include "platform/core/world.h"

namespace game {

engine::Ref<MergeRoll_LevelManager> MergeRoll_LevelManager::_instance;

MergeRoll_LevelManager* MergeRoll_LevelManager::Instance() {
  if (!_instance) {
    _instance.Reset(nullptr);
    if (engine::World* world = engine::World::CurrentOrNull())
      for (MergeRoll_LevelManager* m : world->FindObjectsOfType<MergeRoll_LevelManager>())
        if (m->Enabled()) {
          _instance.Reset(m);
          break;
        }
  }
  return _instance.Get();
}

void MergeRoll_LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("attack", attack);
}

}  // namespace game
