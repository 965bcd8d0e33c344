#pragma once

#include "platform/core/schema.h"

#include <string>
#include <vector>

namespace game {

// One level of a mission: its name and the scene that plays it.
struct LevelData {
  std::string Name;
  std::string LoadSceneName;
  std::string GetPrefix() const { return Name + "."; }
  void Describe(engine::Schema& s) {
    s.Field("Name", Name);
    s.Field("LoadSceneName", LoadSceneName).Required().NamesScene();
  }
};

// A mission: its levels in play order.
struct MissionData {
  std::vector<LevelData> levels;
  void Describe(engine::Schema& s) { s.Field("levels", levels).Required(); }
};

// Money earned inside the current level; every scene load clears it.
struct TemporaryMoney {
  static float TempMoney;
};

}  // namespace game
