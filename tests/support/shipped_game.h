#pragma once

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/app/application.h"
#include "platform/loop/engine.h"
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

namespace game_app {

// The shipped project set up headless with its record in a fresh folder, as `--scene` plays a
// level: no boot scene, no loader. Set `options` (a seed, say) before `Start`.
class ShippedGame {
 public:
  ShippedGame() {
    options.headless = true;
    options.dataDir = folder.Path().string();
  }
  ~ShippedGame() { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  // The first fault of the set-up, or the empty text when the game is ready to load scenes.
  [[nodiscard]] std::string Start() {
    std::vector<std::string> errors;
    game = SetUpGame(engine, AssetsFolder(std::nullopt), errors);
    if (!errors.empty()) return errors.front();
    if (!SetUpPlay(engine, options, errors)) return errors.empty() ? "the play set-up failed" : errors.front();
    return {};
  }

  engine::TempFolder folder;
  CommandLine options;
  engine::Engine engine;
  GameServices game;
};

}  // namespace game_app
