#pragma once

#include "app/autoplay/level_result.h"
#include "platform/core/schema.h"

#include <string>
#include <vector>

namespace game_app {

// What an autoplay run came to, for the terminal and for --report.
struct AutoplaySummary {
  std::vector<LevelResult> levels;
  std::string problem;  // why the rotation stopped short, or empty
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  int errors = 0;  // logged during the run

  int Count(LevelOutcome outcome) const;
  // No level lost or timed out, and the rotation ran to its end.
  bool Passed() const;
};

// "mission 1 level 2 Merge_02 (scene Merge_02, merge-and-fight): won in 41.3 s, coins 120 -> 180, 230x real time"
// and for a scene played alone "scene Merge_02 (merge-and-fight): won in 41.3 s, ..."
std::string LevelLine(const LevelResult& result);
// A table of every level, then a line of totals.
std::string SummaryTable(const AutoplaySummary& summary);
engine::Json AutoplayJson(const AutoplaySummary& summary);

}  // namespace game_app
