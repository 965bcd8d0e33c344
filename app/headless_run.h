#pragma once

#include "app/command_line.h"

#include <string>

namespace game_app {

struct RunSummary {
  long frames = 0;
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  int errors = 0;
};

// Runs the engine without a window until the frame or time limit of the command line.
RunSummary RunHeadless(const CommandLine& options);
std::string SummaryLine(const RunSummary& summary);

}  // namespace game_app
