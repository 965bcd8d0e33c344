/*
 * Sets up a headless engine, connects the director to its scene loads and steps frames until the
 * director finishes or the game quits, then gathers the summary and writes the report. A scene
 * played alone without a data folder gets a temporary one, which lives as long as the run.
 * Failures during setup return early with the summary filled as far as it got.
 */
#include "app/autoplay/autoplay_run.h"

#include "app/autoplay/autoplay_director.h"
#include "app/autoplay/hand.h"
#include "app/game_setup.h"
#include "app/run_report.h"
#include "platform/app/log.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace game_app {
namespace {

// A fresh folder for the save record of a scene played alone, removed with this object.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name is already taken, so another number is drawn.
    // If all 16 are taken path_ stays empty, which the caller reads as failure.
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
      auto candidate = base / ("game-autoplay-" + std::to_string(seed()));
      if (std::filesystem::create_directory(candidate)) path_ = std::move(candidate);
    }
  }
  ~FreshDataFolder() {
    // With an error code remove_all reports a failure instead of throwing, which must not happen
    // in a destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads the save record, as the boot scene's game manager would (with the same first-run
// coins), and loads the scene for the director to play alone. The reason when there is no
// such scene, else empty.
std::string StartOneScene(engine::SceneManager& scenes, AutoplayDirector& director, const std::string& scene) {
  std::error_code ec;
  // The name is checked first, so no path is built from one that fails. The error code makes an
  // unreadable path count as no scene instead of throwing.
  if (!engine::IsSafeAssetName(scene) || !std::filesystem::is_regular_file(scenes.ScenePath(scene), ec))
    return "there is no scene named '" + scene + "' in " + (scenes.AssetsRoot() / "scenes").string();
  const game::PlayerData::InitPlayerData firstRun;
  game::PlayerData::LoadData(&firstRun);
  // Must come before the load, or the director would take the scene for part of a rotation.
  director.PlayOnly(scene);
  scenes.LoadScene(scene);
  return {};
}

}  // namespace

AutoplayRun RunAutoplay(const CommandLine& given, std::FILE* out) {
  AutoplayRun run;
  AutoplaySummary& s = run.summary;
  // The log's count runs on across runs, so the errors of this one are a difference, setup
  // included: 2 before and 5 after make 3.
  const int errorsBefore = engine::Log::ErrorCount();
  CommandLine options = given;
  // Declared before the engine so that it is destroyed after it, and the folder outlives whatever
  // the engine still holds.
  std::optional<FreshDataFolder> fresh;
  if (options.scene && !options.dataDir) {
    fresh.emplace();
    if (fresh->Path().empty()) {
      s.problem = "no fresh folder for the save record could be made in " + std::filesystem::temp_directory_path().string();
      WriteReport(options.report, AutoplayJson(s), s.errors);
      return run;
    }
    options.dataDir = fresh->Path().string();
  }
  engine::Engine engine;
  const std::optional<GameServices> set = SetUpHeadlessRun(engine, options);
  if (!set) {
    run.badCommandLine = true;
    return run;
  }
  const GameServices& game = *set;
  if (!game.project) {
    s.problem = "the project settings could not be read";
    s.errors = engine::Log::ErrorCount() - errorsBefore;
    return run;
  }

  Hand hand(*engine.FindService<engine::InputService>());
  AutoplayDirector director(engine, hand, out);
  // Added before the first load below, so that the director hears of that one too.
  game.scenes->sceneLoaded.AddListener([&](const std::string& name) { director.OnSceneLoaded(name); });
  if (!options.scene) {
    game.scenes->LoadScene(game.project->firstScene);
  } else if (s.problem = StartOneScene(*game.scenes, director, *options.scene); !s.problem.empty()) {
    s.errors = engine::Log::ErrorCount() - errorsBefore;
    WriteReport(options.report, AutoplayJson(s), s.errors);
    return run;
  }

  const auto start = std::chrono::steady_clock::now();
  while (!director.Finished() && !engine.QuitRequested()) {
    // The hand's event goes in before the frame that is to handle it, and the director looks at
    // the screen only once that frame is done.
    hand.Step();
    engine.Frame();
    director.AfterFrame();
  }
  const auto end = std::chrono::steady_clock::now();
  // Done while a temporary data folder still exists, since it goes when this function returns.
  engine::SettingsStore::Current().Flush();

  s.levels = director.Results();
  s.problem = director.Problem();
  // A quit can end the loop with the director's problem still empty. Naming it here keeps a
  // rotation cut short from passing.
  if (s.problem.empty() && engine.QuitRequested()) s.problem = "the game quit during the rotation";
  s.simulatedSeconds = engine.GetClock().RealTimeSinceStart();
  s.wallSeconds = std::chrono::duration<double>(end - start).count();
  s.errors = engine::Log::ErrorCount() - errorsBefore;
  run.reportWritten = WriteReport(options.report, AutoplayJson(s), s.errors);
  return run;
}

int AutoplayRun::ExitStatus() const {
  // Checked first because nothing was played, so the summary has nothing to say.
  if (badCommandLine) return 2;
  return summary.Passed() && reportWritten ? 0 : 1;
}

}  // namespace game_app
