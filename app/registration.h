#pragma once

#include "platform/scene/asset_library.h"
#include "platform/scene/component_registry.h"

namespace game_app {

// Every component type that scene and template files may name, folder by folder.
void RegisterAllComponents(engine::ComponentRegistry& registry);
// Every kind of asset that files may refer to ("@controller:...", "@material:...", ...).
void RegisterAllAssetKinds(engine::AssetLibrary& library);

}  // namespace game_app
