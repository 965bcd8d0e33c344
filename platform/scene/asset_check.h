#pragma once

#include "platform/scene/scene_manager.h"

#include <string>
#include <vector>

namespace engine {

struct AssetCheckResult {
  int filesChecked = 0;
  std::vector<std::string> faults;
};

// Loads every template under assets/templates/, every file of the asset library's kinds
// (controllers, materials, sprites...) and every scene under assets/scenes/, in name order;
// templates and assets come first so that each one's faults are listed once, at its own file.
// Also checks that the project's first scene exists. Nothing is created: no hook runs.
AssetCheckResult CheckSceneFiles(SceneManager& scenes, const std::string& firstScene);

// The names of the .json files under `folder`, relative and without the extension, sorted.
std::vector<std::string> AssetNamesIn(const std::filesystem::path& folder);

}  // namespace engine
