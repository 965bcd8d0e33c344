#pragma once

#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <vector>

namespace game_app {

struct RunSummary {
  std::vector<std::string> scenes;  // loaded, in order
  long frames = 0;
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  int errors = 0;
  bool badCommandLine = false;  // a flag's value could not be used; nothing ran
};

// Runs the game without a window: loads the project's first scene (or --scene), runs until the
// frame or time limit, printing one line per scene load to `out`; writes --dump and --report.
RunSummary RunHeadless(const CommandLine& options, std::FILE* out = stdout);
std::string SummaryLine(const RunSummary& summary);

}  // namespace game_app
