#pragma once

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/loop/engine.h"
#include "platform/window/presenter.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_app {

// The game set up to play in a window: the engine with the game's services, the presenter
// drawing at the engine's draw step, and the first scene (or --scene) asked for.
struct WindowGame {
  engine::Engine engine;
  GameServices game;
  std::vector<std::string> scenes;  // loaded, in order
  std::unique_ptr<engine::Presenter> presenter;  // after the engine, so it closes first
};

// Nullptr with the reasons in `errors` when the project, the --input script or the window
// cannot be used; `badCommandLine` tells the command line's fault from the machine's.
std::unique_ptr<WindowGame> StartWindowGame(const CommandLine& options, const engine::WindowOptions& window,
                                            std::vector<std::string>& errors, bool& badCommandLine);

// `game` on a display: plays in a window with real frame times at the application's target
// frame rate (the display's refresh when none is set) until the window is closed or the game
// quits, then flushes the settings store. Returns the exit status.
int RunWindow(const CommandLine& options, std::FILE* out = stdout);

// Frame --at-frame of a run with the fixed frame time (and --input, --scene, --seed, which is
// kDefaultScreenshotSeed when not given), drawn offscreen so it is the same on every machine and
// every time; nullopt with `errors` when it cannot be made.
std::optional<engine::RgbaImage> RenderScreenshot(const CommandLine& options, std::vector<std::string>& errors,
                                                  bool& badCommandLine);
// `game --screenshot FILE --at-frame N`: writes that frame as a PNG; returns the exit status.
int RunScreenshot(const CommandLine& options, std::FILE* out = stdout);

}  // namespace game_app
