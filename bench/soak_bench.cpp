#include "app/game_setup.h"
#include "platform/app/log.h"
#include "platform/input/input_service.h"
#include "platform/render/screen.h"
#include "platform/scene/asset_check.h"
#include "platform/store/settings_store.h"
#include "shell/scenes_loader.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace game_app {
namespace {

// Frames per level; scripts/soak.sh sets SOAK_FRAMES=100000 for the long soak. The default
// keeps a plain benchmark run short.
long SoakFrames() {
  const char* text = std::getenv("SOAK_FRAMES");
  const long frames = text ? std::atol(text) : 0;
  return frames > 0 ? frames : 3000;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A careless finger: presses somewhere on the screen, drags a while, lets go, waits.
class RandomFinger {
 public:
  explicit RandomFinger(uint32_t seed) : random_(seed) {}
  void Frame(engine::InputService& input) {
    const engine::vec2 size(engine::Screen::Width(), engine::Screen::Height());
    if (!down_) {
      if (Chance(0.06)) {
        at_ = {Uniform(0, size.x), Uniform(0, size.y)};
        input.Push(engine::InputEvent::PointerDown(at_));
        down_ = true;
      }
      return;
    }
    at_ = glm::clamp(at_ + engine::vec2(Uniform(-40, 40), Uniform(-40, 40)), engine::vec2(0), size);
    input.Push(engine::InputEvent::PointerMove(at_));
    if (Chance(0.1)) {
      input.Push(engine::InputEvent::PointerUp(at_));
      down_ = false;
    }
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  std::mt19937 random_;
  bool down_ = false;
  engine::vec2 at_{0, 0};
};

// One shipped scene played under random pointer input; the counters give the largest number of
// live objects and the largest resident memory seen (sampled every 100 frames), the scene loads
// and the errors logged.
void BM_Soak(benchmark::State& state, const std::string& scene) {
  engine::Log::SetEcho(false);
  const long frames = SoakFrames();
  for (auto _ : state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "soak-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const int errorsBefore = engine::Log::ErrorCount();
    engine::LogCapture log;
    size_t mostObjects = 0;
    double mostResident = 0, firstResident = 0;
    {
      engine::Engine engine;
      std::vector<std::string> faults;
      const GameServices game = SetUpGame(engine, AssetsFolder(std::nullopt), faults);
      CommandLine options;
      options.dataDir = folder.string();
      options.seed = 17;
      std::vector<std::string> errors;
      if (!SetUpPlay(engine, options, errors)) {
        state.SkipWithError("cannot set up play");
        break;
      }
      // Through the boot scene, as a player comes, so the scene's buttons find the loader; the
      // privacy window is agreed to beforehand. Whatever a button then loads (the next level,
      // a restart, the lobby), the loader is sent back to the soaked scene, which so is also
      // unloaded and loaded again and again.
      engine::SettingsStore::Current().SetInt("PrivacyAgreed", 1);
      long loads = 0;
      game.scenes->sceneLoaded.AddListener([&](const std::string& loaded) {
        ++loads;
        game::ScenesLoader* loader = game::ScenesLoader::Instance();
        if (loaded != scene && loader) loader->LoadScene(scene);
      });
      game.scenes->LoadScene("Boot");
      for (int i = 0; i < 600 && game.scenes->ActiveSceneName() != scene; ++i) engine.Frame();
      if (game.scenes->ActiveSceneName() != scene) {
        state.SkipWithError(("the boot scene did not hand on to " + scene).c_str());
        break;
      }
      engine::InputService& input = *engine.FindService<engine::InputService>();
      RandomFinger finger(static_cast<uint32_t>(std::hash<std::string>{}(scene)));
      firstResident = ResidentMegabytes();
      for (long i = 0; i < frames && !engine.QuitRequested(); ++i) {
        finger.Frame(input);
        engine.Frame();
        // Counted only while the soaked scene is the one loaded, not in a frame another
        // scene's load passes through.
        if (game.scenes->ActiveSceneName() == scene && !game.scenes->LoadPending())
          mostObjects = std::max(mostObjects, engine.GetWorld().ObjectCount());
        if (i % 100 == 0) mostResident = std::max(mostResident, ResidentMegabytes());
      }
      mostResident = std::max(mostResident, ResidentMegabytes());
      state.counters["objects_end"] = static_cast<double>(engine.GetWorld().ObjectCount());
      state.counters["loads"] = static_cast<double>(loads);
    }
    std::filesystem::remove_all(folder);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["objects_max"] = static_cast<double>(mostObjects);
    state.counters["rss_start_mb"] = firstResident;
    state.counters["rss_max_mb"] = mostResident;
    state.counters["errors"] = engine::Log::ErrorCount() - errorsBefore;
    // What went wrong, each kind once with its count, so a soak's errors can be read.
    std::map<std::string, int> kinds;
    for (const std::string& e : log.Errors()) ++kinds[e];
    for (const auto& [text, count] : kinds) std::fprintf(stderr, "%s: %dx %s\n", scene.c_str(), count, text.c_str());
  }
  engine::Log::SetEcho(true);
}

// Every shipped scene but the boot scene, which only hands on to the others.
[[maybe_unused]] const bool registered = [] {
  const std::filesystem::path assets = AssetsFolder(std::nullopt);
  for (const std::string& scene : engine::AssetNamesIn(assets / "scenes", assets)) {
    if (scene == "Boot") continue;
    benchmark::RegisterBenchmark(("BM_Soak/" + scene).c_str(), BM_Soak, scene)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  return true;
}();

}  // namespace
}  // namespace game_app
