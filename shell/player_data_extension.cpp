/*
 * Searches lists of save records by name through one shared template. The Contains methods test
 * its result for null, the GetData methods hand the pointer on, and SetCollectedReward writes
 * through it. Nothing is copied or added to a list.
 */
#include "shell/player_data_extension.h"

#include <algorithm>

namespace game {
namespace {

// The key is a pointer to the member to compare, which lets one search serve records named by
// LevelName and by id. The return type follows the list: a const list yields a pointer to const, a
// mutable one a pointer that can be written through.
template <class List, class Key>
auto First(List& list, std::string_view name, Key key) -> decltype(&*list.begin()) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.*key == name; });
  // The pointer refers to an element inside the vector, so growing or erasing from the list can
  // invalidate it.
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

bool PlayerData_Extension::ContainsScene(const std::vector<CompletedLevelSaveData>& list, std::string_view name) {
  return First(list, name, &CompletedLevelSaveData::LevelName) != nullptr;
}
CompletedLevelSaveData* PlayerData_Extension::GetData(std::vector<CompletedLevelSaveData>& list,
                                                      std::string_view name) {
  return First(list, name, &CompletedLevelSaveData::LevelName);
}
bool PlayerData_Extension::ContainsLevel(const std::vector<LevelSaveData>& list, std::string_view name) {
  return First(list, name, &LevelSaveData::LevelName) != nullptr;
}
LevelSaveData* PlayerData_Extension::GetData(std::vector<LevelSaveData>& list, std::string_view name) {
  return First(list, name, &LevelSaveData::LevelName);
}
bool PlayerData_Extension::ContainsAchievement(const std::vector<LevelAchievementsData>& list,
                                               std::string_view name) {
  return First(list, name, &LevelAchievementsData::id) != nullptr;
}
LevelAchievementsData* PlayerData_Extension::GetData(std::vector<LevelAchievementsData>& list,
                                                     std::string_view name) {
  return First(list, name, &LevelAchievementsData::id);
}
bool PlayerData_Extension::SetCollectedReward(std::vector<LevelAchievementsData>& list, std::string_view name,
                                              bool value) {
  LevelAchievementsData* found = First(list, name, &LevelAchievementsData::id);
  // An unknown name leaves the list as it was; no entry is created for it.
  if (!found) return false;
  found->rewardCollected = value;
  return true;
}

}  // namespace game
