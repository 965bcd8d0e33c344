#include "app/headless_run.h"
#include "platform/app/log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace game {
namespace {

// The shipped arena, played headless: melee and ranged units of both sides built from the
// templates walk around the rocks on the baked mesh and fight until one side is gone.
TEST(ArenaScene, PlaysToOneSideDeadAndPaysTwentyForEveryKilledEnemy) {
  engine::TempFolder folder;
  game_app::CommandLine options;
  options.headless = true;
  options.scene = "Arena";
  options.seconds = 60;
  options.dataDir = folder.Path().string();
  options.seed = 7;
  std::FILE* out = std::tmpfile();
  engine::LogCapture log;
  const game_app::RunSummary run = game_app::RunHeadless(options, out);
  std::fclose(out);
  EXPECT_EQ(run.errors, 0);
  std::string report;
  for (const std::string& line : log.Infos())
    if (line.find("Arena:") != std::string::npos) report = line;
  int side = -1, standing = -1, coins = -1;
  ASSERT_EQ(std::sscanf(report.c_str(), "Arena: side %d won with %d units standing; coins paid for killed enemies: %d",
                        &side, &standing, &coins),
            3)
      << "no end of battle was reported: " << report;
  EXPECT_GE(standing, 1);
  EXPECT_LE(standing, 5);
  const int enemiesKilled = side == 0 ? 5 : 5 - standing;
  EXPECT_EQ(coins, 20 * enemiesKilled);
}

}  // namespace
}  // namespace game
