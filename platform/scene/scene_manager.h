#pragma once

#include "platform/core/callback_list.h"
#include "platform/loop/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template_library.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Loads scenes by name from assets/scenes/<name>.json, one at a time, replacing the current
// one. A load asked for during a frame completes at the start of the next (the frame's scene
// load step): the old scene's objects, but not those marked to survive loads, are destroyed
// with their hooks; the new scene's objects are built with every field and reference set, then
// created and enabled in hierarchy order; then `sceneLoaded` is invoked with the scene's name.
// A scene that cannot be loaded (no file, or any fault in it) is reported in the log and the
// current scene stays.
class SceneManager final : public EngineService {
 public:
  SceneManager(Engine& engine, ComponentRegistry registry, std::filesystem::path assetsRoot);
  static SceneManager* Current();

  // Takes effect at the start of the next frame; of several requests in a frame the last wins.
  void LoadScene(std::string name);
  bool LoadPending() const { return pending_.has_value(); }
  // Loads at once (tools, tests, benchmarks). False, with the faults logged, when not loaded.
  bool LoadSceneNow(std::string_view name);
  // Builds a scene's objects without creating them and destroys them again; returns the faults.
  std::vector<std::string> CheckScene(std::string_view name);

  // "Untitled" until the first load.
  const std::string& ActiveSceneName() const;
  void MarkSurviveLoads(SceneObject& object);
  // The names of the scenes loaded so far, in order.
  const std::vector<std::string>& LoadedScenes() const { return loaded_; }

  // Invoked with the scene's name after its objects' OnCreate and OnEnable.
  CallbackList<std::string> sceneLoaded;
  // Runs once a loaded scene's objects are built with every field set, before any of them is
  // created or enabled (the navigation mesh is baked there).
  void OnSceneBuilt(std::function<void(Scene&)> step) { sceneBuilt_.push_back(std::move(step)); }

  // A check of built objects that needs their whole hierarchy (what a reference must find below
  // an object, say). CheckScene runs each over a scene's roots and the asset check over every
  // template; faults start with `file`.
  using ContentCheck =
      std::function<void(const SceneObject& root, const std::string& file, std::vector<std::string>& faults)>;
  void AddContentCheck(ContentCheck check) { contentChecks_.push_back(std::move(check)); }
  const std::vector<ContentCheck>& ContentChecks() const { return contentChecks_; }

  TemplateLibrary& Templates() { return templates_; }
  const ComponentRegistry& Registry() const { return registry_; }
  const std::filesystem::path& AssetsRoot() const { return root_; }
  std::filesystem::path ScenePath(std::string_view name) const;

 private:
  struct Built {
    Scene* scene = nullptr;
    std::vector<SceneObject*> roots;  // held (see World::HoldActivation)
  };
  void CompletePendingLoad();
  // The scene's objects as roots of a new, not yet active scene; nullopt with faults.
  std::optional<Built> Build(std::string_view name, std::vector<std::string>& faults);

  Engine& engine_;
  ComponentRegistry registry_;
  std::filesystem::path root_;
  TemplateLibrary templates_;
  std::optional<std::string> pending_;
  std::vector<std::string> loaded_;
  std::vector<std::function<void(Scene&)>> sceneBuilt_;
  std::vector<ContentCheck> contentChecks_;
};

}  // namespace engine
