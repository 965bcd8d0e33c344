/*
 * Runs the game for a set number of frames without a window and collects the facts in a
 * RunSummary. RunHeadless settles the frame count, sets up the engine, asks for the first scene
 * and then steps frames until the count is reached, the game quits or the first scene fails to
 * appear. After the loop come the settings flush, any dump still owed and the report, in that
 * order. Unusable options return early with badCommandLine set and no frame run.
 */
#include "app/headless_run.h"

#include "app/game_setup.h"
#include "app/run_report.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/json_file.h"
#include "platform/scene/scene_dump.h"
#include "platform/store/settings_store.h"

#include <fmt/format.h>

#include <chrono>

namespace game_app {
namespace {

constexpr long kDefaultFrames = 600;

void WriteDump(engine::Engine& engine, engine::SceneManager& scenes, const std::string& path) {
  engine::Json dump = engine::Json::object();
  dump["frame"] = engine.GetClock().FrameCount();
  dump["time"] = engine.GetClock().TimeSinceStart();
  // Merges the scene data in beside frame and time, so all of it sits at the top level of the
  // file.
  dump.update(engine::DumpScenes(engine.GetWorld(), &scenes.Templates()));
  std::string error;
  if (!engine::WriteJsonFile(path, dump, error)) engine::Log::Error("--dump: {}", error);
}

}  // namespace

RunSummary RunHeadless(const CommandLine& options, std::FILE* out) {
  RunSummary s;
  // The log's count may already hold earlier errors, so the run reports the difference. Taking it
  // before set-up includes project faults.
  const int errorsBefore = engine::Log::ErrorCount();
  engine::Engine engine;
  long frames = options.frames.value_or(kDefaultFrames);
  if (options.seconds) {
    // Counted again with this engine's own frame time; the result replaces the default of 600
    // frames.
    const std::optional<long> count = FrameCountFor(*options.seconds, engine.Options().fixedFrameTime);
    if (!count) {
      std::fprintf(stderr, "game: --seconds %g: the run's frame count would not fit in a whole number\n",
                   *options.seconds);
      s.badCommandLine = true;
      return s;
    }
    frames = *count;
  }
  const std::optional<GameServices> set = SetUpHeadlessRun(engine, options);
  if (!set) {
    s.badCommandLine = true;
    return s;
  }
  const GameServices& game = *set;

  // Added before LoadScene so that the first scene is recorded too; the loop relies on that record
  // to see whether it loaded.
  game.scenes->sceneLoaded.AddListener([&](const std::string& name) {
    s.scenes.push_back(name);
    std::fprintf(out, "scene loaded: %s (frame %lld)\n", name.c_str(),
                 static_cast<long long>(engine.GetClock().FrameCount()));
    std::fflush(out);
  });
  if (game.project) game.scenes->LoadScene(options.scene.value_or(game.project->firstScene));

  // Wall time covers the frame loop, including a dump made inside it, but not set-up, the flush or
  // a closing dump.
  const auto start = std::chrono::steady_clock::now();
  bool dumped = false;
  long done = 0;
  while (game.project && done < frames && !engine.QuitRequested()) {
    engine.Frame();
    ++done;
    if (done == 1 && s.scenes.empty()) break;  // the first scene did not load: nothing to run
    // done has already been raised, so frame 1 is the first frame run and the dump shows the state
    // after frame N.
    if (options.dump && options.dumpAtFrame && *options.dumpAtFrame == done) {
      WriteDump(engine, *game.scenes, *options.dump);
      dumped = true;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  // Ending a run in good order keeps what the game stored, as quitting an application does;
  // a crash keeps the last flush.
  engine::SettingsStore::Current().Flush();
  // Reached when no frame was named or the run was too short: asking for frame 500 of a 300-frame
  // run logs an error and dumps the state after frame 300.
  if (options.dump && !dumped) {
    if (options.dumpAtFrame)
      engine::Log::Error("--dump-at-frame {}: the run ended after frame {}; the dump shows its end",
                         *options.dumpAtFrame, done);
    WriteDump(engine, *game.scenes, *options.dump);
  }

  s.frames = done;
  s.simulatedSeconds = engine.GetClock().TimeSinceStart();
  s.wallSeconds = std::chrono::duration<double>(end - start).count();
  // Read after the dumps, so a dump file that could not be written counts as an error of the run.
  s.errors = engine::Log::ErrorCount() - errorsBefore;
  WriteReport(options.report, ReportJson(s), s.errors);
  return s;
}

std::string SummaryLine(const RunSummary& s) {
  return fmt::format("headless run: {} scene loads, {} frames, {:.2f} s simulated, {:.3f} s wall, {} errors",
                     s.scenes.size(), s.frames, s.simulatedSeconds, s.wallSeconds, s.errors);
}

}  // namespace game_app
