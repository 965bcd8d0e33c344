#include "modes/merge/merge_roll_level_manager.h"

#include "platform/core/field_codecs.h"

#include <algorithm>

namespace game {

engine::Ref<MergeRoll_LevelManager> MergeRoll_LevelManager::_instance;
std::vector<MergeRoll_LevelManager*> MergeRoll_LevelManager::active_;

MergeRoll_LevelManager* MergeRoll_LevelManager::Instance() {
  if (!_instance) _instance.Reset(active_.empty() ? nullptr : active_.front());
  return _instance.Get();
}

MergeRoll_LevelManager::~MergeRoll_LevelManager() { std::erase(active_, this); }

void MergeRoll_LevelManager::OnEnable() { active_.push_back(this); }

void MergeRoll_LevelManager::OnDisable() { std::erase(active_, this); }

void MergeRoll_LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("attack", attack);
}

}  // namespace game
