/*
 * Loads the project and its scene files without running a frame and gathers the faults of both
 * steps in one list. The printed lines, the closing count and the exit status all come from that
 * list, so they agree.
 */
#include "app/check_run.h"

#include "app/game_setup.h"
#include "platform/scene/asset_check.h"

#include <fmt/format.h>

namespace game_app {

int RunCheck(const CommandLine& options, std::FILE* out) {
  engine::Engine engine;
  const std::filesystem::path assets = AssetsFolder(options.assets);
  std::vector<std::string> faults;
  const GameServices game = SetUpGame(engine, assets, faults);
  const engine::AssetCheckResult result =
      engine::CheckSceneFiles(*game.scenes, game.project ? game.project->firstScene : std::string());
  // Set-up faults stay in front, so project.json problems are printed before those of the scenes.
  faults.insert(faults.end(), result.faults.begin(), result.faults.end());
  for (const std::string& f : faults) std::fprintf(out, "%s\n", f.c_str());
  std::fprintf(out, "%s\n",
               fmt::format("check of {}: project.json and {} scene and template files, {} fault{}", assets.string(),
                           result.filesChecked, faults.size(), faults.size() == 1 ? "" : "s")
                   .c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace game_app
