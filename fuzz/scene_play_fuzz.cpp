// Loads arbitrary text as a scene among copies of the shipped assets and plays it for a few
// frames with every engine service installed, so that what the reader accepts also meets the
// components' hooks. Each input is written as the scene file of a private assets folder.

#include "app/game_setup.h"
#include "platform/app/log.h"
#include "platform/scene/scene_manager.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Game {
  fs::path assets;
  engine::Engine engine;
  engine::SceneManager* scenes = nullptr;
  Game() {
    engine::Log::SetEcho(false);
    assets = fs::temp_directory_path() / ("scene-play-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(GAME_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
    std::vector<std::string> faults;
    scenes = game_app::SetUpGame(engine, assets, faults).scenes;
    game_app::CommandLine options;
    options.dataDir = (assets / "data").string();
    options.seed = 1;
    std::vector<std::string> errors;
    game_app::SetUpPlay(engine, options, errors);
  }
  ~Game() { fs::remove_all(assets); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::ofstream(game.assets / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (game.scenes->LoadSceneNow("Fuzz")) {
    for (int i = 0; i < 3; ++i) game.engine.Frame();
    game.scenes->LoadSceneNow("Empty");
  }
  return 0;
}
