// Feeds arbitrary text to the scene and template reader, with every game component type and
// asset kind registered over the shipped assets folder, so references to templates and assets
// resolve as they do in a real load. A document with an "objects" member is read as a scene,
// any other as a template.

#include "app/game_setup.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/scene/json_file.h"
#include "platform/scene/object_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Game {
  engine::Engine engine;
  game_app::GameServices services;
  Game() {
    engine::Log::SetEcho(false);
    std::vector<std::string> faults;
    services = game_app::SetUpGame(engine, GAME_ASSETS_DIR, faults);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string error;
  const std::optional<engine::Json> file =
      engine::ParseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
  if (!file) return 0;
  engine::World& world = game.engine.GetWorld();
  engine::TemplateLibrary& templates = game.services.scenes->Templates();
  if (file->is_object() && file->contains("objects")) {
    engine::Scene& scene = world.CreateScene("Fuzz");
    engine::ObjectFileReader reader(templates, "fuzz.json", engine::ObjectFileReader::Kind::Scene);
    reader.Build(*file, scene);
    reader.ReadFields();
    if (!reader.Ok()) reader.Discard();
    world.UnloadScene(scene);
  } else {
    engine::ObjectFileReader reader(templates, "fuzz.json", engine::ObjectFileReader::Kind::Template);
    reader.Build(*file, world.Templates());
    reader.ReadFields();
    if (!reader.Ok()) {
      reader.Discard();
    } else {
      for (engine::SceneObject* root : reader.Roots()) world.DestroyNow(*root);
    }
  }
  return 0;
}
