#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Two layers whose objects never collide nor trigger each other.
struct LayerPair {
  std::string a;
  std::string b;
  void Describe(Schema& s) {
    s.Field("a", a);
    s.Field("b", b);
  }
};

// assets/project.json: the project-wide facts every scene relies on.
class ProjectSettings final : public EngineService {
 public:
  // Layer names by index; "" for an unnamed layer. [Limits: at most 32]
  std::vector<std::string> layers{"Default"};
  // Tags objects may carry; "Untagged" is always one of them.
  std::vector<std::string> tags{"Untagged", "MainCamera", "GameController"};
  float physicsStep = 0.02f;  // seconds of scaled time per physics step [Limits: > 0]
  vec3 gravity{0, -9.81f, 0};  // metres per second squared
  std::string firstScene;      // the scene a run starts with
  // Every pair of layers collides unless listed here.
  std::vector<LayerPair> ignoredCollisions;

  void Describe(Schema& s) {
    s.Field("layers", layers);
    s.Field("tags", tags);
    s.Field("physicsStep", physicsStep);
    s.Field("gravity", gravity);
    s.Field("firstScene", firstScene);
    s.Field("ignoredCollisions", ignoredCollisions);
  }

  // The settings of the running engine, or nullptr when none were applied.
  static const ProjectSettings* Current();
};

// Reads <assetsRoot>/project.json. Every fault is added to `faults`; the result is nullptr when
// there is any.
std::unique_ptr<ProjectSettings> ReadProjectSettings(const std::filesystem::path& assetsRoot,
                                                     std::vector<std::string>& faults);

// Gives the world its layer and tag names and the clock its physics step, then hands the
// settings to the engine as a service.
const ProjectSettings& ApplyProjectSettings(Engine& engine, std::unique_ptr<ProjectSettings> settings);

}  // namespace engine
