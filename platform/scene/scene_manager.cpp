/*
 * Replaces the loaded scene with one built from a file, and can check a scene without entering it.
 * LoadScene only records a name; the engine's scene load step later passes it to LoadSceneNow,
 * which builds the new scene beside the old one and unloads the old only after the build succeeds.
 * Loading and CheckScene share Build, whose roots are still held from activation, so the caller
 * decides whether to release or unload them.
 */
#include "platform/scene/scene_manager.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/json_file.h"
#include "platform/scene/object_file.h"

namespace engine {

// The template library is given the members registry_ and root_, as the parameters are already
// moved from; both must stay declared before templates_.
SceneManager::SceneManager(Engine& engine, ComponentRegistry registry, std::filesystem::path assetsRoot)
    : engine_(engine), registry_(std::move(registry)), root_(std::move(assetsRoot)),
      templates_(engine, registry_, root_) {
  // The callback captures this, so the manager must outlive any run of the slot.
  engine.Slots().completeSceneLoad.Add([this] { CompletePendingLoad(); });
}

SceneManager* SceneManager::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindService<SceneManager>() : nullptr;
}

void SceneManager::LoadScene(std::string name) { pending_ = std::move(name); }

void SceneManager::CompletePendingLoad() {
  if (!pending_) return;
  // The request is taken out and cleared before loading, so a LoadScene call made by a hook during
  // this load is kept for the next run of the step.
  const std::string name = std::move(*pending_);
  pending_.reset();
  LoadSceneNow(name);
}

std::filesystem::path SceneManager::ScenePath(std::string_view name) const {
  return root_ / "scenes" / (std::string(name) + ".json");
}

const std::string& SceneManager::ActiveSceneName() const { return engine_.GetWorld().ActiveScene().Name(); }

void SceneManager::MarkSurviveLoads(SceneObject& object) { engine_.GetWorld().MarkSurviveLoads(object); }

std::optional<SceneManager::Built> SceneManager::Build(std::string_view name, std::vector<std::string>& faults) {
  if (!IsSafeAssetName(name)) {
    faults.push_back("scene name '" + std::string(name) + "' leaves the assets folder");
    return std::nullopt;
  }
  const std::filesystem::path path = ScenePath(name);
  if (std::optional<std::string> outside = OutsideFolderFault(root_, path)) {
    faults.push_back(*outside);
    return std::nullopt;
  }
  std::error_code ec;
  // With an error code the test doesn't throw; a file system error ends up as the same fault as a
  // missing file.
  if (!std::filesystem::is_regular_file(path, ec)) {
    faults.push_back("no scene named '" + std::string(name) + "' (" + path.string() + ")");
    return std::nullopt;
  }
  std::string error;
  const std::optional<Json> file = ReadJsonFile(path, error);
  if (!file) {
    faults.push_back(error);
    return std::nullopt;
  }
  World& world = engine_.GetWorld();
  Scene& scene = world.CreateScene(std::string(name));
  ObjectFileReader reader(templates_, path.string(), ObjectFileReader::Kind::Scene);
  reader.Build(*file, scene);
  // Runs even if the first pass found faults, so that both passes report together.
  reader.ReadFields();
  if (!reader.Ok()) {
    for (const std::string& f : reader.Faults()) faults.push_back(f);
    // The objects go first, without hooks, and then the scene that held them.
    reader.Discard();
    world.UnloadScene(scene);
    return std::nullopt;
  }
  return Built{&scene, reader.Roots()};
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  std::vector<std::string> faults;
  std::optional<Built> built = Build(name, faults);
  World& world = engine_.GetWorld();
  // Nothing of the old scene has been touched yet, so returning here leaves it running.
  if (!built) {
    for (const std::string& f : faults) Log::Error(f);
    Log::Error("LoadScene: scene '{}' was not loaded; '{}' stays", name, ActiveSceneName());
    return false;
  }
  // The old scene goes first, with its hooks; the survivors and the new scene stay.
  for (Scene* s : world.LiveScenes())
    if (s->GetKind() == Scene::Kind::Loaded && s != built->scene) world.UnloadScene(*s);
  // Set before the build steps and the activation hooks, so ActiveSceneName already gives the new
  // scene inside them.
  world.SetActiveScene(*built->scene);
  for (const auto& step : sceneBuilt_) step(*built->scene);
  // In file order; refs, since a hook may destroy a later root at once. A root a hook switched
  // on or off before its turn keeps that flag.
  std::vector<Ref<SceneObject>> roots(built->roots.begin(), built->roots.end());
  for (const Ref<SceneObject>& root : roots)
    if (root) world.ReleaseActivation(*root);
  // Recorded before the callbacks run, so they find the name in LoadedScenes.
  loaded_.push_back(std::string(name));
  sceneLoaded.Invoke(std::string(name));
  return true;
}

// Content checks run only on a scene that built without faults, since they walk its finished
// hierarchy. The active scene and the list of loaded scenes stay as they were.
std::vector<std::string> SceneManager::CheckScene(std::string_view name) {
  std::vector<std::string> faults;
  if (std::optional<Built> built = Build(name, faults)) {
    for (const SceneObject* root : built->roots)
      for (const ContentCheck& check : contentChecks_) check(*root, ScenePath(name).string(), faults);
    // The roots were never released from their hold, so the scene is unloaded without having been
    // activated.
    engine_.GetWorld().UnloadScene(*built->scene);
  }
  return faults;
}

}  // namespace engine
