#include "app/window_run.h"

#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/store/settings_store.h"

#include <chrono>
#include <thread>

namespace game_app {
namespace {

// Without a target rate and without a display that waits for its refresh, frames are held to
// this rate so the loop does not spin a core for nothing.
constexpr int kFallbackFrameRate = 60;
// Some displays (a virtual one) accept the wait for the refresh and do not wait; this bounds them.
constexpr int kMaxFrameRate = 240;

}  // namespace

std::unique_ptr<WindowGame> StartWindowGame(const CommandLine& options, const engine::WindowOptions& window,
                                            std::vector<std::string>& errors, bool& badCommandLine) {
  badCommandLine = false;
  auto g = std::make_unique<WindowGame>();
  std::vector<std::string> faults;
  g->game = SetUpGame(g->engine, AssetsFolder(options.assets), faults);
  for (const std::string& f : faults) engine::Log::Error(f);
  if (!g->game.project) {
    errors.push_back("the project cannot be read, so there is no scene to show");
    return nullptr;
  }
  if (!SetUpPlay(g->engine, options, errors)) {
    badCommandLine = true;
    return nullptr;
  }
  std::string error;
  g->presenter = engine::Presenter::Open(window, AssetsFolder(options.assets), error);
  if (!g->presenter) {
    errors.push_back(error);
    return nullptr;
  }
  g->presenter->Attach(g->engine);
  WindowGame* raw = g.get();
  g->game.scenes->sceneLoaded.AddListener([raw](const std::string& name) { raw->scenes.push_back(name); });
  g->game.scenes->LoadScene(options.scene.value_or(g->game.project->firstScene));
  return g;
}

int RunWindow(const CommandLine& options, std::FILE* out) {
  std::vector<std::string> errors;
  bool badCommandLine = false;
  std::unique_ptr<WindowGame> g = StartWindowGame(options, engine::WindowOptions{}, errors, badCommandLine);
  if (!g) {
    for (const std::string& e : errors) std::fprintf(stderr, "game: %s\n", e.c_str());
    return badCommandLine ? 2 : 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int swapRate = 0;  // the rate the swap interval was last set for
  bool vsync = false;
  size_t reported = 0;
  // A scripted run plays its script; the person at the window still closes it.
  const bool liveInput = !options.input.has_value();
  while (!g->engine.QuitRequested() && g->presenter->PumpEvents(g->engine, liveInput)) {
    const int target = engine::Application::TargetFrameRate();
    if (target != swapRate) {
      swapRate = target;
      // A set rate is kept by waiting below; otherwise the display's refresh paces the frames.
      vsync = g->presenter->SetVsync(target <= 0) && target <= 0;
    }
    const auto now = Clock::now();
    g->engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    g->presenter->Present();
    for (; reported < g->scenes.size(); ++reported) {
      std::fprintf(out, "scene loaded: %s (frame %lld)\n", g->scenes[reported].c_str(),
                   static_cast<long long>(g->engine.GetClock().FrameCount()));
      std::fflush(out);
    }
    const int rate = target > 0 ? target : (vsync ? kMaxFrameRate : kFallbackFrameRate);
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
  }
  // Closing the window is an orderly end: what the game stored is kept, as headless.
  engine::SettingsStore::Current().Flush();
  return 0;
}

std::optional<engine::RgbaImage> RenderScreenshot(const CommandLine& options, std::vector<std::string>& errors,
                                                  bool& badCommandLine) {
  engine::WindowOptions window;
  window.offscreen = true;
  CommandLine seeded = options;
  if (!seeded.seed) seeded.seed = kDefaultScreenshotSeed;
  std::unique_ptr<WindowGame> g = StartWindowGame(seeded, window, errors, badCommandLine);
  if (!g) return std::nullopt;
  const long frames = options.atFrame.value_or(1);
  for (long done = 0; done < frames; ++done) {
    g->presenter->PumpEvents(g->engine, false);
    g->engine.Frame();
    if (g->scenes.empty()) {
      errors.push_back("the first scene did not load; nothing to show");
      return std::nullopt;
    }
    if (g->engine.QuitRequested() && done + 1 < frames) {
      errors.push_back("the game quit after frame " + std::to_string(done + 1) + ", before frame " +
                       std::to_string(frames));
      return std::nullopt;
    }
  }
  return g->presenter->ReadPixels();
}

int RunScreenshot(const CommandLine& options, std::FILE* out) {
  std::vector<std::string> errors;
  bool badCommandLine = false;
  std::optional<engine::RgbaImage> image = RenderScreenshot(options, errors, badCommandLine);
  std::string error;
  if (image && !engine::WritePng(*options.screenshot, *image, error)) errors.push_back(error);
  if (!errors.empty() || !image) {
    for (const std::string& e : errors) std::fprintf(stderr, "game: %s\n", e.c_str());
    return badCommandLine ? 2 : 1;
  }
  std::fprintf(out, "screenshot: %s (frame %ld, %d x %d)\n", options.screenshot->c_str(), *options.atFrame,
               image->size.x, image->size.y);
  return 0;
}

}  // namespace game_app
