#include "app/game_setup.h"

#include "app/registration.h"
#include "platform/scene/asset_library.h"

namespace game_app {

std::filesystem::path AssetsFolder(const std::optional<std::string>& given) {
  if (given) return *given;
  return GAME_ASSETS_DIR;
}

GameServices SetUpGame(engine::Engine& engine, const std::filesystem::path& assets, std::vector<std::string>& faults) {
  GameServices out;
  if (auto settings = engine::ReadProjectSettings(assets, faults))
    out.project = &engine::ApplyProjectSettings(engine, std::move(settings));
  engine.AddService(std::make_unique<engine::AssetLibrary>(assets));
  engine::ComponentRegistry registry;
  RegisterAllComponents(registry);
  out.scenes = &engine.AddService(std::make_unique<engine::SceneManager>(engine, std::move(registry), assets));
  return out;
}

}  // namespace game_app
