#pragma once

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"
#include "platform/scene/component_registry.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetLibrary;

// Stored templates by name: the root objects of assets/templates/<name>.json, each loaded
// into the world's template store on first use and kept for the run. Also the place object
// files find what they draw on (component types, the world, other assets).
class TemplateLibrary {
 public:
  TemplateLibrary(Engine& engine, const ComponentRegistry& registry, std::filesystem::path assetsRoot);

  // The template's root, loading it on first use; nullptr with the faults in `ctx` when it
  // cannot be had. A template that failed once is not read again.
  SceneObject* Get(std::string_view name, ReadContext& ctx);
  // The name a stored template was loaded by, or "" when `root` is not one.
  std::string NameOf(const SceneObject& root) const;
  std::vector<std::string> LoadedNames() const;

  World& GetWorld() const { return engine_.GetWorld(); }
  const ComponentRegistry& Registry() const { return registry_; }
  const std::filesystem::path& AssetsRoot() const { return root_; }
  // The engine's asset library, or nullptr when it has none.
  AssetLibrary* Assets() const;

 private:
  struct Entry {
    std::string name;
    Ref<SceneObject> root;
  };
  Engine& engine_;
  const ComponentRegistry& registry_;
  std::filesystem::path root_;
  std::vector<Entry> entries_;  // in load order
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
