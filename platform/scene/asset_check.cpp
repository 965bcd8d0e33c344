#include "platform/scene/asset_check.h"

#include "platform/scene/asset_library.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::vector<std::string> AssetNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return names;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::filesystem::path rel = std::filesystem::relative(it->path(), folder, ec);
    rel.replace_extension();
    names.push_back(rel.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

AssetCheckResult CheckSceneFiles(SceneManager& scenes, const std::string& firstScene) {
  AssetCheckResult result;
  const std::filesystem::path& root = scenes.AssetsRoot();
  for (const std::string& name : AssetNamesIn(root / "templates")) {
    ReadContext ctx;
    const SceneObject* stored = scenes.Templates().Get(name, ctx);
    for (const std::string& f : ctx.Faults()) result.faults.push_back(f);
    if (stored)
      for (const SceneManager::ContentCheck& check : scenes.ContentChecks())
        check(*stored, (root / "templates" / (name + ".json")).string(), result.faults);
    ++result.filesChecked;
  }
  if (AssetLibrary* library = scenes.Templates().Assets()) {
    for (const auto& [kind, folder] : library->KindFolders()) {
      for (const std::string& name : AssetNamesIn(root / folder)) {
        ReadContext ctx;
        library->Get(kind, name, ctx);
        for (const std::string& f : ctx.Faults()) result.faults.push_back(f);
        ++result.filesChecked;
      }
    }
  }
  const std::vector<std::string> sceneNames = AssetNamesIn(root / "scenes");
  for (const std::string& name : sceneNames) {
    for (const std::string& f : scenes.CheckScene(name)) result.faults.push_back(f);
    ++result.filesChecked;
  }
  if (!firstScene.empty() && std::find(sceneNames.begin(), sceneNames.end(), firstScene) == sceneNames.end())
    result.faults.push_back((root / "project.json").string() + ": firstScene: no scene named '" + firstScene +
                            "' (" + scenes.ScenePath(firstScene).string() + ")");
  return result;
}

}  // namespace engine
