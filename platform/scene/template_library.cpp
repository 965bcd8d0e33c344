/*
 * Loads template files on first request and keeps their roots, so that later requests for a name
 * get the same object. Get hands this library to the ObjectFileReader it builds with, so reading
 * one template's fields can lead back into Get for another template or the same one. The entry
 * list and the set of failed names are shared by those nested calls.
 */
#include "platform/scene/template_library.h"

#include "platform/core/world.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/json_file.h"
#include "platform/scene/object_file.h"

namespace engine {

TemplateLibrary::TemplateLibrary(Engine& engine, const ComponentRegistry& registry,
                                 std::filesystem::path assetsRoot)
    : engine_(engine), registry_(registry), root_(std::move(assetsRoot)) {}

// Looked up on each call, so the asset library may be added to the engine after this object is
// made.
AssetLibrary* TemplateLibrary::Assets() const { return engine_.FindService<AssetLibrary>(); }

SceneObject* TemplateLibrary::Get(std::string_view name, ReadContext& ctx) {
  // A hit needs a live root; an entry whose object is gone is dropped below and its file is loaded
  // again.
  for (const Entry& e : entries_)
    if (e.name == name && e.root) return e.root.Get();
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });  // destroyed by hand
  // Names land here when reading or building the file fails. A missing file is not recorded, so it
  // is looked for again on each request.
  if (failed_.count(name)) {
    ctx.Fault("template '" + std::string(name) + "' has faults (listed where it was first loaded)");
    return nullptr;
  }
  if (name.empty()) {
    ctx.Fault("'@template:' names no template");
    return nullptr;
  }
  if (!IsSafeAssetName(name)) {
    ctx.Fault("template name '" + std::string(name) + "' leaves the assets folder");
    return nullptr;
  }
  const std::filesystem::path path = root_ / "templates" / (std::string(name) + ".json");
  if (std::optional<std::string> outside = OutsideFolderFault(root_, path)) {
    ctx.Fault(*outside);
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ctx.Fault("no template named '" + std::string(name) + "' (" + path.string() + ")");
    return nullptr;
  }
  std::string error;
  const std::optional<Json> file = ReadJsonFile(path, error);
  if (!file) {
    ctx.Fault(error);
    failed_.insert(std::string(name));
    return nullptr;
  }
  ObjectFileReader reader(*this, path.string(), ObjectFileReader::Kind::Template);
  reader.Build(*file, GetWorld().Templates());
  // Listed before its fields are read, so references back to it (from itself or from the
  // templates it names) find it.
  const size_t mark = entries_.size();
  const std::vector<SceneObject*> roots = reader.Roots();
  if (!roots.empty()) entries_.push_back({std::string(name), Ref<SceneObject>(roots.front())});
  reader.ReadFields();
  // The first root is taken unchecked: a reader without faults must have built one.
  if (reader.Ok()) return roots.front();

  for (const std::string& f : reader.Faults()) ctx.Fault(f);
  // Templates loaded while this one was read may point into it: they go too, and load again
  // when next asked for.
  for (size_t i = entries_.size(); i-- > mark + 1;)
    if (SceneObject* r = entries_[i].root.Get()) GetWorld().DestroyNow(*r);
  entries_.resize(mark);
  reader.Discard();
  failed_.insert(std::string(name));
  return nullptr;
}

// Matches by identity and only against roots; a child object, or a root that isn't listed, gives
// an empty name, which the scene dump takes as a cue to write the plain path.
std::string TemplateLibrary::NameOf(const SceneObject& root) const {
  for (const Entry& e : entries_)
    if (e.root == &root) return e.name;
  return {};
}

// Entries with a destroyed root can stay in the list until their name is next asked for, so they
// are skipped here.
std::vector<std::string> TemplateLibrary::LoadedNames() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.root) out.push_back(e.name);
  return out;
}

}  // namespace engine
