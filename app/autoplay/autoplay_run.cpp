#include "app/autoplay/autoplay_run.h"

#include "app/autoplay/autoplay_director.h"
#include "app/autoplay/hand.h"
#include "app/game_setup.h"
#include "app/run_report.h"
#include "platform/app/log.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/store/settings_store.h"

#include <chrono>

namespace game_app {

AutoplayRun RunAutoplay(const CommandLine& options, std::FILE* out) {
  AutoplayRun run;
  AutoplaySummary& s = run.summary;
  const int errorsBefore = engine::Log::ErrorCount();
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
  game.scenes->sceneLoaded.AddListener([&](const std::string& name) { director.OnSceneLoaded(name); });
  game.scenes->LoadScene(game.project->firstScene);

  const auto start = std::chrono::steady_clock::now();
  while (!director.Finished() && !engine.QuitRequested()) {
    hand.Step();
    engine.Frame();
    director.AfterFrame();
  }
  const auto end = std::chrono::steady_clock::now();
  engine::SettingsStore::Current().Flush();

  s.levels = director.Results();
  s.problem = director.Problem();
  if (s.problem.empty() && engine.QuitRequested()) s.problem = "the game quit during the rotation";
  s.simulatedSeconds = engine.GetClock().RealTimeSinceStart();
  s.wallSeconds = std::chrono::duration<double>(end - start).count();
  s.errors = engine::Log::ErrorCount() - errorsBefore;
  run.reportWritten = WriteReport(options.report, AutoplayJson(s), s.errors);
  return run;
}

int AutoplayRun::ExitStatus() const {
  if (badCommandLine) return 2;
  return summary.Passed() && reportWritten ? 0 : 1;
}

}  // namespace game_app
