/*
 * Gives each outcome the word that the reports show, and "?" for a value outside the enum.
 */
#include "app/autoplay/level_result.h"

namespace game_app {

std::string_view OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Won: return "won";
    case LevelOutcome::Lost: return "lost";
    case LevelOutcome::Skipped: return "skipped";
    case LevelOutcome::TimedOut: return "timed out";
  }
  return "?";
}

}  // namespace game_app
