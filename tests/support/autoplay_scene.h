#pragma once

#include "app/autoplay/autoplay_run.h"
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace game_app {

// Plays one shipped scene alone with its mode's bot, as `game --headless --autoplay --scene`
// does, and checks that the bot wins it, in that mode, without an error.
inline void ExpectWonByItsBot(const char* scene, const char* mode, std::optional<long> seed = std::nullopt) {
  CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.scene = scene;
  options.seed = seed;
  std::FILE* out = std::tmpfile();
  const AutoplayRun run = RunAutoplay(options, out);
  std::fclose(out);
  ASSERT_EQ(run.summary.levels.size(), 1u) << run.summary.problem;
  EXPECT_EQ(run.summary.levels[0].mode, mode);
  EXPECT_EQ(run.summary.levels[0].outcome, LevelOutcome::Won);
  EXPECT_EQ(run.summary.errors, 0);
  EXPECT_EQ(run.ExitStatus(), 0);
}

}  // namespace game_app
