#include "app/autoplay/autoplay_run.h"
#include "modes/gathering/player_assist_dummy.h"
#include "platform/store/settings_store.h"
#include "tests/platform/scene/scene_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace game_app {
namespace {

std::string Printed(const CommandLine& options, AutoplayRun& run);

// Runs the shipped game with the bots in a fresh data folder; returns what it printed.
std::string Autoplay(const engine::TempFolder& data, long seed, AutoplayRun& run) {
  // The gatherers' avoidance priorities count up over the whole program run; each run starts
  // them where a fresh program would.
  game::PlayerAssistDummy::agent_priority = 1;
  CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.seed = seed;
  options.dataDir = data.Path().string();
  options.report = (data.Path() / "report.json").string();
  return Printed(options, run);
}

std::string Printed(const CommandLine& options, AutoplayRun& run) {
  std::FILE* out = std::tmpfile();
  run = RunAutoplay(options, out);
  std::string text(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return text;
}

TEST(AutoplayRun, WinsEveryShippedLevelOnceAndTheSameWayForTheSameSeed) {
  engine::TempFolder first;
  AutoplayRun run;
  const std::string printed = Autoplay(first, 11, run);
  const AutoplaySummary& s = run.summary;
  ASSERT_EQ(s.problem, "");
  struct Shipped {
    const char* scene;
    const char* mode;
    bool pays;         // kills pay coins
    bool paysAfterWin;  // a squad battle goes on behind its win screen until the button is pressed
  };
  const Shipped shipped[] = {{"Merge_01", "merge-and-fight", true, false},
                             {"Merge_02", "merge-and-fight", true, false},
                             {"Merge_03", "merge-and-fight", true, false},
                             {"Squad_01", "squad-battle", true, true},
                             {"Squad_02", "squad-battle", true, true},
                             {"Golem_01", "golem siege", false, false},
                             // Starts from its own gold, so it need not end above what came in.
                             {"Mine_01", "gathering", false, true},
                             {"Gather_01", "gathering", false, true}};
  ASSERT_EQ(s.levels.size(), std::size(shipped)) << printed;
  EXPECT_TRUE(s.Passed());
  EXPECT_EQ(s.errors, 0);
  int coins = 100;  // a fresh record's
  for (size_t i = 0; i < s.levels.size(); ++i) {
    const LevelResult& r = s.levels[i];
    EXPECT_EQ(r.name, shipped[i].scene);
    EXPECT_EQ(r.scene, shipped[i].scene);
    EXPECT_EQ(r.mode, shipped[i].mode);
    EXPECT_EQ(r.outcome, LevelOutcome::Won) << printed;
    if (i > 0 && shipped[i - 1].paysAfterWin) {
      EXPECT_GE(r.coinsBefore, coins) << "coins are carried from level to level";
    } else {
      EXPECT_EQ(r.coinsBefore, coins) << "coins are carried from level to level";
    }
    if (shipped[i].pays) {
      EXPECT_GT(r.coinsAfter, r.coinsBefore) << "every kill pays";
    }
    coins = r.coinsAfter;
    EXPECT_NE(printed.find(LevelLine(r)), std::string::npos) << "a line per level as it ends";
  }
  // The report says the same, and the last win's button saved the record.
  std::ifstream reportFile(first.Path() / "report.json");
  const nlohmann::json report = nlohmann::json::parse(reportFile);
  const size_t last = std::size(shipped) - 1;
  EXPECT_EQ(report["levels"].size(), std::size(shipped));
  EXPECT_EQ(report["levels"][last]["outcome"], "won");
  EXPECT_EQ(report["levels"][last]["coinsAfter"], coins);
  EXPECT_EQ(report["passed"], true);
  const auto store = engine::SettingsStore::OpenInFolder(first.Path());
  const nlohmann::json record = nlohmann::json::parse(store->GetString("playerdata"));
  EXPECT_EQ(record["lastCompletedMission"], 3);  // the building level is the fourth mission's second
  EXPECT_EQ(record["lastCompletedLevel"], 1);
  // The last level's workers may still pay in behind its win screen until Next is pressed.
  if (shipped[last].paysAfterWin) {
    EXPECT_GE(record["Coins"].get<int>(), coins);
  } else {
    EXPECT_EQ(record["Coins"], coins);
  }

  engine::TempFolder second;
  AutoplayRun again;
  Autoplay(second, 11, again);
  ASSERT_EQ(again.summary.levels.size(), s.levels.size());
  for (size_t i = 0; i < s.levels.size(); ++i) {
    EXPECT_EQ(again.summary.levels[i].outcome, s.levels[i].outcome);
    EXPECT_EQ(again.summary.levels[i].simulatedSeconds, s.levels[i].simulatedSeconds);
    EXPECT_EQ(again.summary.levels[i].coinsAfter, s.levels[i].coinsAfter);
  }
}

CommandLine OneScene(const std::string& scene) {
  CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.scene = scene;
  options.seed = 5;
  return options;
}

TEST(AutoplayRun, OneSceneIsPlayedAloneByItsModesBotWithTheGivenSaveRecord) {
  engine::TempFolder data;
  {
    const auto store = engine::SettingsStore::OpenInFolder(data.Path());
    store->SetString("playerdata", R"({"Coins": 500})");
    store->Flush();
  }
  CommandLine options = OneScene("Merge_02");
  options.dataDir = data.Path().string();
  AutoplayRun run;
  const std::string printed = Printed(options, run);
  const AutoplaySummary& s = run.summary;
  ASSERT_EQ(s.levels.size(), 1u) << printed;
  const LevelResult& r = s.levels[0];
  EXPECT_EQ(r.scene, "Merge_02");
  EXPECT_EQ(r.mode, "merge-and-fight");
  EXPECT_EQ(r.outcome, LevelOutcome::Won) << printed;
  EXPECT_EQ(r.coinsBefore, 500);
  EXPECT_TRUE(s.Passed());
  EXPECT_EQ(s.errors, 0);
  EXPECT_NE(printed.find("scene Merge_02 (merge-and-fight): won after"), std::string::npos) << printed;
  // Without a data folder the run starts from a fresh record, as a first run does.
  AutoplayRun fresh;
  Printed(OneScene("Merge_01"), fresh);
  ASSERT_EQ(fresh.summary.levels.size(), 1u);
  EXPECT_EQ(fresh.summary.levels[0].coinsBefore, 100);
  EXPECT_TRUE(fresh.summary.Passed());
}

TEST(AutoplayRun, OneSceneThatNoBotCanPlayOrThatDoesNotExistFails) {
  struct Case {
    std::string scene;
    std::string problem;
  };
  for (const Case& c : {Case{"Lobby", "the scene Lobby runs no mode of play, so no bot can play it"},
                        Case{"Nowhere", "there is no scene named 'Nowhere' in "},
                        Case{"../Boot", "there is no scene named '../Boot' in "}}) {
    AutoplayRun run;
    Printed(OneScene(c.scene), run);
    EXPECT_EQ(run.summary.problem.rfind(c.problem, 0), 0u) << run.summary.problem;
    EXPECT_FALSE(run.summary.Passed()) << c.scene;
  }
}

// A run whose --report cannot be written fails, as a headless run does, whatever the bots did.
TEST(AutoplayRun, AReportThatCannotBeWrittenFailsTheRun) {
  engine::testing::TempAssets assets;  // its first scene has no levels, so the rotation ends soon
  assets.Scene("A", R"({"objects": []})");
  CommandLine options;
  options.headless = true;
  options.autoplay = true;
  options.assets = assets.Root().string();
  options.dataDir = (assets.Root() / "data").string();
  options.report = assets.Root().string();  // a folder
  std::FILE* out = std::tmpfile();
  engine::Log::SetEcho(false);
  engine::LogCapture capture;
  const AutoplayRun run = RunAutoplay(options, out);
  engine::Log::SetEcho(true);
  std::fclose(out);
  EXPECT_FALSE(run.reportWritten);
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_TRUE(engine::testing::AnyHas(capture.Errors(), {"--report:", "cannot be written"}));

  AutoplayRun passed;
  passed.summary.levels.emplace_back().outcome = LevelOutcome::Won;
  EXPECT_EQ(passed.ExitStatus(), 0);
  passed.reportWritten = false;
  EXPECT_EQ(passed.ExitStatus(), 1);
  passed.badCommandLine = true;
  EXPECT_EQ(passed.ExitStatus(), 2);
}

}  // namespace
}  // namespace game_app
