#pragma once

#include "app/autoplay/autoplay_report.h"
#include "app/command_line.h"

#include <cstdio>

namespace game_app {

struct AutoplayRun {
  AutoplaySummary summary;
  bool badCommandLine = false;  // a flag's value could not be used; nothing ran
  bool reportWritten = true;    // false when --report was asked for and could not be written

  // 0 when the rotation passed and its report (if asked for) was written, 2 for a bad command
  // line, else 1.
  int ExitStatus() const;
};

// Plays one rotation of the missions headless, from the boot scene, with the bots: a line per
// level to `out` as it goes; --report gets the summary as JSON. The settings store is flushed
// at the end, as an orderly quit does.
// With --scene, only that scene is loaded and played by its mode's bot, without the boot scene
// (so no privacy window and no start-up choice). Its save record is the one in --data-dir, or
// without one a fresh record in a fresh folder that is removed afterwards, so a player's own
// progress is never touched and every such run starts alike. Passed only when the scene is won.
AutoplayRun RunAutoplay(const CommandLine& options, std::FILE* out = stdout);

}  // namespace game_app
