/*
 * Turns project.json into a ProjectSettings object and hands its values to a running engine.
 * Reading collects the faults of a parsed file in one ReadContext instead of stopping at the
 * first, and yields an object only when there are none. Applying copies layer names, tags and the
 * physics step into the world and the clock, then gives the object to the engine as a service,
 * where Current looks it up.
 */
#include "platform/scene/project_settings.h"

#include "platform/core/field_codecs.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/json_file.h"

#include <algorithm>
#include <set>

namespace engine {

const ProjectSettings* ProjectSettings::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindService<ProjectSettings>() : nullptr;
}

std::unique_ptr<ProjectSettings> ReadProjectSettings(const std::filesystem::path& assetsRoot,
                                                     std::vector<std::string>& faults) {
  const std::filesystem::path path = assetsRoot / "project.json";
  if (std::optional<std::string> outside = OutsideFolderFault(assetsRoot, path)) {
    faults.push_back(*outside);
    return nullptr;
  }
  std::string error;
  std::optional<Json> file = ReadJsonFile(path, error);
  if (!file) {
    faults.push_back(error);
    return nullptr;
  }
  auto settings = std::make_unique<ProjectSettings>();
  ReadContext ctx;
  FieldCodec<ProjectSettings>::Read(*settings, *file, ctx);
  if (settings->layers.size() > static_cast<size_t>(kLayerCount))
    ctx.Fault("layers: " + std::to_string(settings->layers.size()) + " names given, at most 32 layers exist");
  // Unnamed layers may repeat: "Default", "", "", "Default" gives one fault, for the second
  // "Default".
  std::set<std::string> seen;
  for (const std::string& name : settings->layers)
    if (!name.empty() && !seen.insert(name).second) ctx.Fault("layers: '" + name + "' is named twice");
  // Negated rather than written as <= 0, so that NaN is a fault too.
  if (!(settings->physicsStep > 0)) ctx.Fault("physicsStep: must be above 0");
  // Asks the raw JSON, since in the field itself an absent key and an empty text could look alike.
  if (!file->contains("firstScene")) ctx.Fault("firstScene: missing; name the scene a run starts with");
  else if (!IsSafeAssetName(settings->firstScene))
    ctx.Fault("firstScene: '" + settings->firstScene + "' is not a scene name inside the assets folder");
  // An empty name is refused even if the layer list holds "", which the search alone would accept
  // as a match.
  for (const LayerPair& pair : settings->ignoredCollisions)
    for (const std::string* name : {&pair.a, &pair.b})
      if (std::find(settings->layers.begin(), settings->layers.end(), *name) == settings->layers.end() || name->empty())
        ctx.Fault("ignoredCollisions: no layer is named '" + *name + "'");
  // A list of just "Enemy" becomes "Untagged", "Enemy"; a list that already has "Untagged" keeps
  // its order.
  if (std::find(settings->tags.begin(), settings->tags.end(), "Untagged") == settings->tags.end())
    settings->tags.insert(settings->tags.begin(), "Untagged");
  for (const std::string& f : ctx.Faults()) faults.push_back(path.string() + ": " + f);
  return ctx.Faults().empty() ? std::move(settings) : nullptr;
}

const ProjectSettings& ApplyProjectSettings(Engine& engine, std::unique_ptr<ProjectSettings> settings) {
  LayerTable& table = engine.GetWorld().Layers();
  // Covers every slot, not just the given names: with two names, slots 2 and up are set to "", so
  // no earlier name lingers.
  for (int i = 0; i < kLayerCount; ++i) {
    const size_t at = static_cast<size_t>(i);
    table.SetLayerName(i, at < settings->layers.size() ? settings->layers[at] : std::string());
  }
  table.SetTags(settings->tags);
  engine.GetClock().SetPhysicsStep(settings->physicsStep);
  // Must come last, as the lines above still read through the pointer that is moved away here.
  return engine.AddService(std::move(settings));
}

}  // namespace engine
