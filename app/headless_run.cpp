#include "app/headless_run.h"

#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace game_app {
namespace {

constexpr long kDefaultFrames = 600;

}  // namespace

RunSummary RunHeadless(const CommandLine& options) {
  engine::Engine engine;
  engine::InstallPhysics(engine);
  const double frameTime = engine.Options().fixedFrameTime;
  long frames = kDefaultFrames;
  if (options.frames) frames = *options.frames;
  if (options.seconds) frames = std::lround(std::ceil(*options.seconds / frameTime - 1e-9));

  const int errorsBefore = engine::Log::ErrorCount();
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < frames && !engine.QuitRequested(); ++done) engine.Frame();
  const auto end = std::chrono::steady_clock::now();

  RunSummary s;
  s.frames = done;
  s.simulatedSeconds = engine.GetClock().TimeSinceStart();
  s.wallSeconds = std::chrono::duration<double>(end - start).count();
  s.errors = engine::Log::ErrorCount() - errorsBefore;
  return s;
}

std::string SummaryLine(const RunSummary& s) {
  return fmt::format("headless run: {} frames, {:.2f} s simulated, {:.3f} s wall, {} errors", s.frames,
                     s.simulatedSeconds, s.wallSeconds, s.errors);
}

}  // namespace game_app
