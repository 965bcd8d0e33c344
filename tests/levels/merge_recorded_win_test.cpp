#include "app/headless_run.h"
#include "platform/app/application.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

// The recorded script taps the privacy agreement, the attack button once the grid is full, and
// the win screen's button: the first merge level is won in a real fight and the next one loads.
TEST(MergeRecordedWin, TheRecordedScriptWinsTheFirstLevelAndLoadsTheSecond) {
  engine::TempFolder folder;
  game_app::CommandLine options;
  options.headless = true;
  options.seconds = 45;
  options.dataDir = folder.Path().string();
  options.input = std::string(GAME_SOURCE_DIR) + "/tests/levels/merge_01_win_input.json";
  std::FILE* out = std::tmpfile();
  const game_app::RunSummary run = game_app::RunHeadless(options, out);
  std::fclose(out);
  engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate);
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"Boot", "Merge_01", "Merge_02"}));
}

}  // namespace
}  // namespace game
