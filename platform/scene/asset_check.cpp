/*
 * Loads the project's asset files to gather their faults in one list. CheckSceneFiles runs the
 * steps in order: links that leave the folder, templates, the files of the library's kinds,
 * scenes, then the first scene's name. AssetNamesIn gives it the names to load, and passes over
 * the same outside links that LinksLeavingFolder reports, since both ask OutsideFolderFault.
 */
#include "platform/scene/asset_check.h"

#include "platform/scene/asset_library.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::vector<std::string> AssetNamesIn(const std::filesystem::path& folder, const std::filesystem::path& root,
                                      std::string_view extension) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that is absent gives an empty list and no fault, so a project may leave out a kind's
  // folder.
  if (!fs::is_directory(folder, ec)) return names;
  // The real paths of the folders from `folder` down to the current entry's, so that a link
  // back up to one of them is not walked round and round.
  std::vector<fs::path> chain{fs::weakly_canonical(folder, ec)};
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code entryEc;
    if (it->is_symlink(entryEc) && OutsideFolderFault(root, it->path())) {
      it.disable_recursion_pending();  // listed once, as a link, by LinksLeavingFolder
      continue;
    }
    if (it->is_directory(entryEc)) {
      // An entry directly in `folder` has depth 0, so cutting to depth + 1 leaves the entry's
      // ancestors: for ui/icons, at depth 1, those are `folder` and ui. Comparing with ancestors
      // alone still lets two sibling links to one folder list its files under both names.
      chain.resize(static_cast<size_t>(it.depth()) + 1);
      fs::path real = fs::weakly_canonical(it->path(), entryEc);
      if (std::find(chain.begin(), chain.end(), real) != chain.end()) it.disable_recursion_pending();
      else chain.push_back(std::move(real));
      continue;
    }
    if (!it->is_regular_file(entryEc) || it->path().extension() != extension) continue;
    // ui/button.json becomes "ui/button", the form of name that AssetLibrary::Get takes;
    // generic_string keeps the separator '/' on Windows too.
    fs::path rel = it->path().lexically_relative(folder);
    rel.replace_extension();
    names.push_back(rel.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> LinksLeavingFolder(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> faults;
  std::error_code ec;
  // Links are not followed: one that stays inside leads to files walked at their own place.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code entryEc;
    if (!it->is_symlink(entryEc)) continue;
    if (std::optional<std::string> outside = OutsideFolderFault(root, it->path())) faults.push_back(*outside);
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

AssetCheckResult CheckSceneFiles(SceneManager& scenes, const std::string& firstScene) {
  AssetCheckResult result;
  const std::filesystem::path& root = scenes.AssetsRoot();
  result.faults = LinksLeavingFolder(root);
  for (const std::string& name : AssetNamesIn(root / "templates", root)) {
    ReadContext ctx;
    const SceneObject* stored = scenes.Templates().Get(name, ctx);
    for (const std::string& f : ctx.Faults()) result.faults.push_back(f);
    // Content checks need a loaded object, so a template that failed to load shows its load faults
    // alone.
    if (stored)
      for (const SceneManager::ContentCheck& check : scenes.ContentChecks())
        check(*stored, (root / "templates" / (name + ".json")).string(), result.faults);
    ++result.filesChecked;
  }
  if (AssetLibrary* library = scenes.Templates().Assets()) {
    for (const auto& [kind, folder] : library->KindFolders()) {
      for (const std::string& name : AssetNamesIn(root / folder, root, library->Extension(kind))) {
        ReadContext ctx;
        library->Get(kind, name, ctx);
        for (const std::string& f : ctx.Faults()) result.faults.push_back(f);
        ++result.filesChecked;
      }
    }
  }
  const std::vector<std::string> sceneNames = AssetNamesIn(root / "scenes", root);
  for (const std::string& name : sceneNames) {
    for (const std::string& f : scenes.CheckScene(name)) result.faults.push_back(f);
    ++result.filesChecked;
  }
  // An empty name skips this test. A scene with faults of its own still counts as present, because
  // the names come from the folder and not from successful loads.
  if (!firstScene.empty() && std::find(sceneNames.begin(), sceneNames.end(), firstScene) == sceneNames.end())
    result.faults.push_back((root / "project.json").string() + ": firstScene: no scene named '" + firstScene +
                            "' (" + scenes.ScenePath(firstScene).string() + ")");
  return result;
}

}  // namespace engine
