#pragma once

#include <string>
#include <string_view>

namespace game_app {

enum class LevelOutcome { Won, Lost, Skipped, TimedOut };

std::string_view OutcomeName(LevelOutcome outcome);

// What one level of an autoplay rotation came to. Mission and level count from 1, as a player
// reads them.
struct LevelResult {
  int mission = 0;
  int level = 0;
  std::string name;   // the level's name in the mission list
  std::string scene;  // the scene that played it
  std::string mode;   // the mode of play its scene runs, or "none"
  LevelOutcome outcome = LevelOutcome::Skipped;
  double simulatedSeconds = 0;  // from the scene's load to the outcome
  double wallSeconds = 0;
  int coinsBefore = 0;
  int coinsAfter = 0;

  // Simulated seconds per wall second; 0 when the wall clock saw no time pass.
  double RealTimeFactor() const { return wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0; }
};

}  // namespace game_app
