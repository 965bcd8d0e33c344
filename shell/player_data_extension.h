#pragma once

#include "shell/save_records.h"

#include <string_view>
#include <vector>

namespace game {

// Lookups over lists of save records: exact, case-sensitive names; the first match wins.
// GetData returns none (nullptr) when nothing matches.
struct PlayerData_Extension {
  static bool ContainsScene(const std::vector<CompletedLevelSaveData>& list, std::string_view sceneName);
  static CompletedLevelSaveData* GetData(std::vector<CompletedLevelSaveData>& list, std::string_view sceneName);
  static bool ContainsLevel(const std::vector<LevelSaveData>& list, std::string_view sceneName);
  static LevelSaveData* GetData(std::vector<LevelSaveData>& list, std::string_view sceneName);
  static bool ContainsAchievement(const std::vector<LevelAchievementsData>& list, std::string_view name);
  static LevelAchievementsData* GetData(std::vector<LevelAchievementsData>& list, std::string_view name);
  // Sets rewardCollected of the first match; false when none matches.
  static bool SetCollectedReward(std::vector<LevelAchievementsData>& list, std::string_view name, bool value);
};

}  // namespace game
