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
// Also checks that the project's first scene exists and that no link in the assets folder leads
// outside it. Nothing is created: no hook runs.
AssetCheckResult CheckSceneFiles(SceneManager& scenes, const std::string& firstScene);

// The names of the files with `extension` under `folder`, relative and without the extension,
// sorted. Links are followed while their real path stays inside `root`; the others are left out.
std::vector<std::string> AssetNamesIn(const std::filesystem::path& folder, const std::filesystem::path& root,
                                      std::string_view extension = ".json");
// A fault for every link under `root` (to a file or a folder) whose real path leaves it, sorted.
std::vector<std::string> LinksLeavingFolder(const std::filesystem::path& root);

}  // namespace engine
