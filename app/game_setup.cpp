/*
 * Assembles an engine for a run in two stages. SetUpGame supplies what is needed to load scenes:
 * project settings, asset library, component registry and scene manager, which is enough for a
 * check. SetUpPlay adds the services that playing needs, and expects the first stage to have run
 * because physics reads the current project settings. SetUpHeadlessRun chains the two and treats
 * their failures differently: project faults are logged and the set-up goes on, while unusable
 * input ends it.
 */
#include "app/game_setup.h"

#include "app/registration.h"
#include "modes/gathering/gathering_checks.h"
#include "modes/squad/squad_checks.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/track_target.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/input/input_service.h"
#include "platform/nav/navigation_service.h"
#include "platform/nav/scene_bake.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/asset_library.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/ui_pointer.h"

#include <cstdio>

namespace game_app {

std::filesystem::path AssetsFolder(const std::optional<std::string>& given) {
  if (given) return *given;
  return GAME_ASSETS_DIR;
}

GameServices SetUpGame(engine::Engine& engine, const std::filesystem::path& assets, std::vector<std::string>& faults) {
  GameServices out;
  // On failure project stays null, so callers must test it before reading the first scene.
  if (auto settings = engine::ReadProjectSettings(assets, faults))
    out.project = &engine::ApplyProjectSettings(engine, std::move(settings));
  RegisterAllAssetKinds(engine.AddService(std::make_unique<engine::AssetLibrary>(assets)));
  engine::ComponentRegistry registry;
  // The registry is filled before it is moved into the scene manager; afterwards the local one is
  // spent.
  RegisterAllComponents(registry);
  out.scenes = &engine.AddService(std::make_unique<engine::SceneManager>(engine, std::move(registry), assets));
  engine::AddTrackTargetCheck(*out.scenes);
  game::AddSquadChecks(*out.scenes);
  game::AddGatheringChecks(*out.scenes);
  return out;
}

void InstallPhysicsFromProject(engine::Engine& engine) {
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  const engine::ProjectSettings* project = engine::ProjectSettings::Current();
  // Without project settings, physics keeps the gravity and layer collisions it was installed
  // with.
  if (!project) return;
  physics.SetGravity(project->gravity);
  const engine::LayerTable& layers = engine.GetWorld().Layers();
  for (const engine::LayerPair& pair : project->ignoredCollisions)
    physics.SetLayerCollision(layers.NameToLayer(pair.a), layers.NameToLayer(pair.b), false);
}

bool SetUpPlay(engine::Engine& engine, const CommandLine& options, std::vector<std::string>& errors) {
  std::optional<engine::InputScript> script;
  if (options.input) {
    // The script is loaded before anything is installed, so a bad one returns with no play service
    // added.
    script = engine::InputScript::Load(*options.input, errors);
    if (!script) return false;
  }
  engine::InstallInput(engine, std::move(script));
  engine::InstallUiPointer(engine);
  std::optional<std::filesystem::path> dataDir;
  if (options.dataDir) dataDir = *options.dataDir;
  engine::InstallSettingsStore(engine, engine::SettingsStore::OpenDataFolder(dataDir));
  engine::InstallTweens(engine);
  engine::InstallAnimation(engine);
  engine::InstallNavigation(engine);
  engine::InstallSceneNavBakes(engine);
  InstallPhysicsFromProject(engine);
  // The parser holds the seed to 0..4294967295, so the cast loses nothing. Without a seed the
  // generator is left as it is.
  if (options.seed) engine::Random::Seed(static_cast<uint32_t>(*options.seed));
  return true;
}

std::optional<GameServices> SetUpHeadlessRun(engine::Engine& engine, const CommandLine& options) {
  std::vector<std::string> faults;
  const GameServices game = SetUpGame(engine, AssetsFolder(options.assets), faults);
  // Logged rather than returned, so these faults count among the run's errors.
  for (const std::string& f : faults) engine::Log::Error(f);
  std::vector<std::string> badInput;
  if (!SetUpPlay(engine, options, badInput)) {
    for (const std::string& e : badInput) std::fprintf(stderr, "game: %s\n", e.c_str());
    return std::nullopt;
  }
  return game;
}

}  // namespace game_app
