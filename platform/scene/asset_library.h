#pragma once

#include "platform/core/schema.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Assets by kind and name ("@material:Red" is kind "material", name "Red"), each read once
// from <root>/<folder>/<name>.json by the loader its kind registered (or, for kinds stored in
// another format, from <root>/<folder>/<name><extension> by their file loader).
class AssetLibrary final : public EngineService {
 public:
  // Builds the asset from its parsed file; faults go to the context.
  using Loader = std::function<std::unique_ptr<Asset>(const Json& file, ReadContext& ctx)>;
  // Builds the asset from the file at `path` itself; faults go to the context.
  using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& path, ReadContext& ctx)>;

  explicit AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}
  static AssetLibrary* Current();

  void AddKind(std::string kind, std::string folder, Loader loader);
  // A kind whose files are not JSON objects: `extension` (".gltf") names them.
  void AddFileKind(std::string kind, std::string folder, std::string extension, FileLoader loader);
  bool HasKind(std::string_view kind) const { return kinds_.count(std::string(kind)) > 0; }
  // Each registered kind with its folder under the assets root (the checker walks them).
  std::vector<std::pair<std::string, std::string>> KindFolders() const;
  // The file extension of a kind's assets (".json" unless its files are of another format).
  std::string_view Extension(std::string_view kind) const;
  // The asset, loading it on first use; nullptr with a fault in `ctx` when it cannot be had.
  Asset* Get(std::string_view kind, std::string_view name, ReadContext& ctx);
  // Adds an asset made in code (tests, generated content).
  Asset& Add(std::string_view kind, std::unique_ptr<Asset> asset);

  const std::filesystem::path& Root() const { return root_; }
  // The file of a named asset in a folder, or empty when the name would leave assets/.
  std::filesystem::path PathOf(std::string_view folder, std::string_view name,
                               std::string_view extension = ".json") const;

 private:
  struct Kind {
    std::string folder;
    Loader loader;
    std::string extension = ".json";
    FileLoader fileLoader;  // set for kinds that are not JSON
  };
  std::filesystem::path root_;
  std::map<std::string, Kind, std::less<>> kinds_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded_;  // by "kind:name"
};

// A safe asset name: relative, with no "..", no backslash and no empty part.
bool IsSafeAssetName(std::string_view name);
// A safe name can still reach outside through a link (of the file, or of a folder on its way).
// Gives the fault to report when the real path of `path`, every link followed, is not inside the
// real path of `root`; none when it is inside.
std::optional<std::string> OutsideFolderFault(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace engine
