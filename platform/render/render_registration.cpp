/*
 * Makes the render components known to a registry, and gives an asset library its readers for
 * materials, sprites and models, the first two from parsed JSON and the last from a .gltf path.
 */
#include "platform/render/render_registration.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/component_registry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<ModelRenderer>();
  registry.Register<TrailRenderer>();
  registry.Register<SpriteRenderer>();
  registry.Register<SpriteMask>();
  registry.Register<ParticleEffect>();
  registry.Register<Camera>();
}

void RegisterRenderAssetKinds(AssetLibrary& library) {
  // The spelled-out return type lets each reader's result convert to the base Asset pointer.
  library.AddKind("material", "materials", [](const Json& file, ReadContext& ctx) -> std::unique_ptr<Asset> {
    return Material::FromJson(file, ctx);
  });
  library.AddKind("sprite", "sprites", [](const Json& file, ReadContext& ctx) -> std::unique_ptr<Asset> {
    return Sprite::FromJson(file, ctx);
  });
  // The loader keeps its own copy of the root, since this local is gone once the function returns
  // and a captured reference would dangle.
  const std::filesystem::path root = library.Root();
  library.AddFileKind("model", "models", ".gltf",
                      [root](const std::filesystem::path& path, ReadContext& ctx) -> std::unique_ptr<Asset> {
                        return Model::Load(path, root, ctx);
                      });
}

}  // namespace engine
