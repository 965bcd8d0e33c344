#pragma once

#include "platform/scene/scene_manager.h"

#include <string>
#include <vector>

namespace engine {

struct AssetCheckResult {
  int filesChecked = 0;
  std::vector<std::string> faults;
};

// Loads every template under assets/templates/ and every scene under assets/scenes/ (in name
// order, templates first so each template's faults are listed once, at its own file), and
// checks that the project's first scene exists. Nothing is created: no hook runs.
AssetCheckResult CheckSceneFiles(SceneManager& scenes, const std::string& firstScene);

// The names of the .json files under `folder`, relative and without the extension, sorted.
std::vector<std::string> AssetNamesIn(const std::filesystem::path& folder);

}  // namespace engine
