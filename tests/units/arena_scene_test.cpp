#include "app/headless_run.h"
#include "platform/app/log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <regex>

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
  std::smatch m;
  std::string report;
  for (const std::string& line : log.Infos())
    if (line.find("Arena:") != std::string::npos) report = line;
  const std::regex pattern(R"(side (\d) won with (\d+) units standing; coins paid for killed enemies: (\d+))");
  ASSERT_TRUE(std::regex_search(report, m, pattern)) << "no end of battle was reported: " << report;
  const int standing = std::stoi(m[2]);
  EXPECT_GE(standing, 1);
  EXPECT_LE(standing, 5);
  const int enemiesKilled = m[1] == "0" ? 5 : 5 - standing;
  EXPECT_EQ(std::stoi(m[3]), 20 * enemiesKilled);
}

}  // namespace
}  // namespace game
