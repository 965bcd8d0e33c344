/*
 * Defines plain records that describe their own fields to the schema, so lists of them can nest: a
 * LevelSaveData contains its LevelAchievementsData entries. PlayerData_Extension searches three of
 * the types by name or id. Nothing here enforces unique names.
 */
#pragma once

#include "platform/core/schema.h"

#include <string>
#include <vector>

namespace game {

// Per-level progress and achievements, offered to levels; the save record holds none of them.

struct CompletedLevelSaveData {
  std::string LevelName;
  int MaximumRotation = 0;
  void Describe(engine::Schema& s) {
    s.Field("LevelName", LevelName);
    s.Field("MaximumRotation", MaximumRotation);
  }
};

struct LevelAchievementsData {
  std::string id;
  bool rewardCollected = false;
  void Describe(engine::Schema& s) {
    s.Field("id", id);
    s.Field("rewardCollected", rewardCollected);
  }
};

struct LevelSaveData {
  std::string LevelName;
  std::vector<LevelAchievementsData> completedAchievements;
  // Declared explicitly because the constructor below would otherwise suppress the default one.
  LevelSaveData() = default;
  // Explicit, so a bare string does not silently turn into a record; the by-value parameter is
  // moved into place.
  explicit LevelSaveData(std::string levelName) : LevelName(std::move(levelName)) {}
  void Describe(engine::Schema& s) {
    s.Field("LevelName", LevelName);
    s.Field("completedAchievements", completedAchievements);
  }
};

struct EventDecisionInfo {
  std::string EventName;
  int EventDecisionNum = 0;
  void Describe(engine::Schema& s) {
    s.Field("EventName", EventName);
    s.Field("EventDecisionNum", EventDecisionNum);
  }
};

}  // namespace game
