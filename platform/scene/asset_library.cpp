/*
 * Finds, loads and caches assets by kind and name. A kind has to be registered through AddKind or
 * AddFileKind before Get can load its files. Get looks in the cache, builds the path with PathOf,
 * follows links with OutsideFolderFault, runs the kind's loader and stores the result through Add.
 * A load that adds a fault is not cached, so the next request reads the file again.
 */
#include "platform/scene/asset_library.h"

#include "platform/scene/json_file.h"

#include <algorithm>
#include <filesystem>

namespace engine {

AssetLibrary* AssetLibrary::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindService<AssetLibrary>() : nullptr;
}

// Checks the parts between slashes one by one. The loop runs while start <= size so that a
// trailing slash shows up as an empty part: in "ui/" the second round starts at 3, the size, and
// refuses the name.
bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> OutsideFolderFault(const std::filesystem::path& root, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
  std::filesystem::path real;
  if (!ec) real = std::filesystem::weakly_canonical(path, ec);
  if (ec) return path.string() + ": its real path cannot be found (" + ec.message() + "), so it is not read";
  if (!realRoot.has_filename()) realRoot = realRoot.parent_path();  // a trailing '/'
  // Whole path components are compared, not characters, so /game/assets2 is not taken to be inside
  // /game/assets; the root itself counts as inside.
  if (std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end()).first == realRoot.end())
    return std::nullopt;
  return path.string() + ": a link leads outside the assets folder " + realRoot.string() + " (to " + real.string() +
         "); it is not read";
}

void AssetLibrary::AddKind(std::string kind, std::string folder, Loader loader) {
  kinds_[std::move(kind)] = Kind{std::move(folder), std::move(loader), ".json", nullptr};
}

void AssetLibrary::AddFileKind(std::string kind, std::string folder, std::string extension, FileLoader loader) {
  kinds_[std::move(kind)] = Kind{std::move(folder), nullptr, std::move(extension), std::move(loader)};
}

std::string_view AssetLibrary::Extension(std::string_view kind) const {
  auto k = kinds_.find(kind);
  return k == kinds_.end() ? std::string_view(".json") : std::string_view(k->second.extension);
}

std::vector<std::pair<std::string, std::string>> AssetLibrary::KindFolders() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [kind, k] : kinds_) out.emplace_back(kind, k.folder);
  return out;
}

std::filesystem::path AssetLibrary::PathOf(std::string_view folder, std::string_view name,
                                           std::string_view extension) const {
  if (!IsSafeAssetName(name)) return {};
  return root_ / folder / (std::string(name) + std::string(extension));
}

// The asset needs its name before this call, as the key is built from it. Adding under a key in
// use destroys the asset held there, and pointers Get returned for it go stale.
Asset& AssetLibrary::Add(std::string_view kind, std::unique_ptr<Asset> asset) {
  auto& slot = loaded_[std::string(kind) + ":" + asset->Name()];
  slot = std::move(asset);
  return *slot;
}

Asset* AssetLibrary::Get(std::string_view kind, std::string_view name, ReadContext& ctx) {
  const std::string key = std::string(kind) + ":" + std::string(name);
  // Looking here before the kind lets assets made in code be found even when no kind is registered
  // for them.
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  auto k = kinds_.find(kind);
  if (k == kinds_.end()) {
    ctx.Fault("there is no asset kind '" + std::string(kind) + "'");
    return nullptr;
  }
  const std::filesystem::path path = PathOf(k->second.folder, name, k->second.extension);
  if (path.empty()) {
    ctx.Fault("asset name '" + std::string(name) + "' leaves the assets folder");
    return nullptr;
  }
  if (std::optional<std::string> outside = OutsideFolderFault(root_, path)) {
    ctx.Fault(*outside);
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ctx.Fault("no " + std::string(kind) + " named '" + std::string(name) + "' (" + path.string() + ")");
    return nullptr;
  }
  // The context may hold faults from earlier reads, so the count is compared rather than tested
  // for zero.
  const size_t before = ctx.Faults().size();
  std::unique_ptr<Asset> asset;
  if (k->second.fileLoader) {
    ctx.Push(path.string());
    asset = k->second.fileLoader(path, ctx);
    ctx.Pop();
  } else {
    std::string error;
    const std::optional<Json> file = ReadJsonFile(path, error);
    if (!file) {
      // ReadJsonFile's message names the path already, so the path is not pushed until the parse
      // succeeds.
      ctx.Fault(error);
      return nullptr;
    }
    ctx.Push(path.string());
    asset = k->second.loader(*file, ctx);
    ctx.Pop();
  }
  if (!asset || ctx.Faults().size() != before) return nullptr;
  asset->SetName(std::string(name));
  return &Add(kind, std::move(asset));
}

}  // namespace engine
