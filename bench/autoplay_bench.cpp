#include "app/autoplay/autoplay_run.h"
#include "platform/app/application.h"
#include "platform/app/log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace game_app {
namespace {

// One rotation of the shipped missions with the bots, from a fresh data folder each time;
// the counters give each level's mean real-time factor (game seconds per wall second).
void BM_AutoplayRotation(benchmark::State& state) {
  engine::Log::SetEcho(false);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  std::map<std::string, double> factors;  // level name -> sum over the iterations
  for (auto _ : state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "autoplay-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    CommandLine options;
    options.autoplay = true;
    options.seed = 11;
    options.dataDir = folder.string();
    const AutoplayRun run = RunAutoplay(options, quiet);
    std::filesystem::remove_all(folder);
    if (!run.summary.Passed()) {
      state.SkipWithError("the rotation was not won");
      break;
    }
    for (const LevelResult& level : run.summary.levels) factors[level.name] += level.RealTimeFactor();
  }
  for (const auto& [name, sum] : factors)
    state.counters["x_real_" + name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
  std::fclose(quiet);
  engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate);
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_AutoplayRotation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace game_app
