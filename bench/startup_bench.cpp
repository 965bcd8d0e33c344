#include "app/command_line.h"
#include "app/game_setup.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/store/settings_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace game_app {
namespace {

// A data folder of a returning player: the privacy terms agreed and a save record stored.
std::filesystem::path ReturningPlayerFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
    const std::filesystem::path made = mkdtemp(pattern.data());
    auto store = engine::SettingsStore::OpenInFolder(made);
    store->SetInt("PrivacyAgreed", 1);
    store->Flush();
    return made;
  }();
  return folder;
}

// From nothing to the first frame of the first level: project and assets, the store opened,
// the boot scene, the loader's short wait, the level's load with its navigation bake, and
// the level's first frame.
void BM_StartUpToTheFirstLevelsFirstFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  CommandLine options;
  options.dataDir = ReturningPlayerFolder().string();
  for (auto _ : state) {
    engine::Engine engine;
    std::vector<std::string> errors;
    const GameServices game = SetUpGame(engine, AssetsFolder(std::nullopt), errors);
    SetUpPlay(engine, options, errors);
    bool levelLoaded = false;
    game.scenes->sceneLoaded.AddListener([&](const std::string& name) { levelLoaded = name != "Boot"; });
    game.scenes->LoadScene(game.project->firstScene);
    for (int frame = 0; frame < 600 && !levelLoaded; ++frame) engine.Frame();
    engine.Frame();
    if (!levelLoaded || !game::MergeRoll_LevelManager::Instance()) state.SkipWithError("the first level did not load");
  }
  engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate);
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_StartUpToTheFirstLevelsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game_app
