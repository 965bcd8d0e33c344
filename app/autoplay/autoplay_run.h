#pragma once

#include "app/autoplay/autoplay_report.h"
#include "app/command_line.h"

#include <cstdio>

namespace game_app {

struct AutoplayRun {
  AutoplaySummary summary;
  bool badCommandLine = false;  // a flag's value could not be used; nothing ran
};

// Plays one rotation of the missions headless, from the boot scene, with the bots: a line per
// level to `out` as it goes; --report gets the summary as JSON. The settings store is flushed
// at the end, as an orderly quit does.
AutoplayRun RunAutoplay(const CommandLine& options, std::FILE* out = stdout);

}  // namespace game_app
