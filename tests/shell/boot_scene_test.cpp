/*
 * Plays the real startup headless for 120 frames per run and judges it by the returned run summary
 * and by the settings left in the data folder. The tests share one set of options and a scratch
 * output stream, changing just the input or the folder between runs. Each check opens its own
 * store on the folder, so it sees what the finished run left there.
 */
#include "app/headless_run.h"
#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/store/settings_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The shipped first scene, played headless from a fresh data folder.
class BootScene : public ::testing::Test {
 protected:
  BootScene() {
    options.headless = true;
    options.frames = 120;
    options.dataDir = folder.Path().string();
    out = std::tmpfile();
  }
  ~BootScene() override { std::fclose(out); }
  std::string Stored(std::string_view key) {
    return engine::SettingsStore::OpenInFolder(folder.Path())->GetString(key);
  }

  engine::TempFolder folder;
  game_app::CommandLine options;
  std::FILE* out = nullptr;
};

TEST_F(BootScene, StopsAtThePrivacyWindowUntilThePlayerAgrees) {
  const game_app::RunSummary waiting = game_app::RunHeadless(options, out);
  EXPECT_EQ(waiting.scenes, std::vector<std::string>{"Boot"});
  EXPECT_EQ(waiting.errors, 0);

  // The folder stays the same as in the first run, so the recorded tap is the one thing that can
  // bring the second scene.
  options.input = std::string(GAME_SOURCE_DIR) + "/tests/assets/agree.json";  // taps Agree at 1 s
  const game_app::RunSummary agreed = game_app::RunHeadless(options, out);
  ASSERT_EQ(agreed.scenes.size(), 2u);
  EXPECT_EQ(agreed.errors, 0);
  EXPECT_EQ(engine::SettingsStore::OpenInFolder(folder.Path())->GetInt("PrivacyAgreed"), 1);
  EXPECT_FALSE(Stored("sh").empty());
  EXPECT_NE(Stored("playerdata").find("\"Coins\":100"), std::string::npos);
}

TEST_F(BootScene, ARecordThatCannotBeParsedIsKeptAsideAndTheGameStartsFresh) {
  // The first record nests arrays 20000 deep; the second holds a number beyond the range of a
  // double, which ends near 1.8e308.
  const std::string records[] = {
      R"({"Coins":)" + std::string(20000, '[') + std::string(20000, ']') + "}",
      R"({"Coins":1e400,"lastCompletedMission":1})",
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record.substr(0, 20));
    // A new folder per record keeps the copy set aside for the first from occupying the key
    // checked for the second.
    engine::TempFolder data;
    options.dataDir = data.Path().string();
    {
      auto store = engine::SettingsStore::OpenInFolder(data.Path());
      // With another version stored, the game would start a fresh record on that ground alone and
      // the bad text would prove nothing. The agreement below lets the run get past the privacy
      // window.
      store->SetString("sh", engine::Application::Version());  // the same build ran last
      store->SetInt("PrivacyAgreed", 1);
      store->SetString("playerdata", record);
      ASSERT_TRUE(store->Flush());
    }
    // Silences the one error this run is expected to report; it still counts in the summary.
    engine::Log::SetEcho(false);
    const game_app::RunSummary run = game_app::RunHeadless(options, out);
    engine::Log::SetEcho(true);
    EXPECT_EQ(run.scenes.size(), 2u);  // the first level loaded after the boot scene
    EXPECT_EQ(run.errors, 1);
    const auto store = engine::SettingsStore::OpenInFolder(data.Path());
    EXPECT_EQ(store->GetString("playerdata.unreadable"), record);
    EXPECT_NE(store->GetString("playerdata").find("\"Coins\":100"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
