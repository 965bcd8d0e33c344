#pragma once

namespace engine {

class AssetLibrary;
class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
// "@material:Name" and "@sprite:Name" read assets/materials/Name.json and assets/sprites/Name.json.
void RegisterRenderAssetKinds(AssetLibrary& library);

}  // namespace engine
