/*
 * Works out a scene's mission and level by reading the first scene's file as JSON, without
 * creating any of its objects. A recursive search finds the loader component, then its missions
 * are scanned in order. Data of an unexpected shape is skipped or gives no result.
 */
#include "shell/mission_place.h"

#include "platform/scene/json_file.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

#include <string>

namespace game {
namespace {

// Depth first: an object's own components are tried before its children, and the first match ends
// the search. The result points into the given JSON, so that document must outlive it.
const engine::Json* FindLoader(const engine::Json& objects) {
  if (!objects.is_array()) return nullptr;
  for (const engine::Json& o : objects) {
    if (!o.is_object()) continue;
    if (auto c = o.find("components"); c != o.end() && c->is_array())
      for (const engine::Json& component : *c)
        if (component.is_object() && component.value("type", "") == "ScenesLoader") return &component;
    if (auto children = o.find("children"); children != o.end())
      if (const engine::Json* found = FindLoader(*children)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<MissionPlace> FindMissionPlace(std::string_view sceneName) {
  const engine::ProjectSettings* project = engine::ProjectSettings::Current();
  const engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!project || !scenes || project->firstScene.empty()) return std::nullopt;
  std::string error;
  const std::optional<engine::Json> file = engine::ReadJsonFile(scenes->ScenePath(project->firstScene), error);
  if (!file || !file->is_object() || !file->contains("objects")) return std::nullopt;
  const engine::Json* loader = FindLoader((*file)["objects"]);
  if (!loader || !loader->contains("missions") || !(*loader)["missions"].is_array()) return std::nullopt;
  const engine::Json& missions = (*loader)["missions"];
  // Indexes count every entry, including malformed ones that are skipped, so they match positions
  // in the file's arrays. A scene played by the second level of the third mission gives {2, 1}.
  for (size_t m = 0; m < missions.size(); ++m) {
    if (!missions[m].is_object() || !missions[m].contains("levels") || !missions[m]["levels"].is_array()) continue;
    const engine::Json& levels = missions[m]["levels"];
    for (size_t l = 0; l < levels.size(); ++l)
      if (levels[l].is_object() && levels[l].value("LoadSceneName", "") == sceneName)
        return MissionPlace{static_cast<int>(m), static_cast<int>(l)};
  }
  return std::nullopt;
}

}  // namespace game
