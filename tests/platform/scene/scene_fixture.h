/*
 * Gives scene tests a world they can fill from JSON written inside the test. TempAssets writes the
 * files, SceneEngine reads the project settings and installs the services over that folder, and
 * SceneTest ties the two together with helpers to load a scene and look up components. Probe's
 * hooks append lines to the shared Events() list, so a test can compare the exact order of
 * creation, enabling, disabling and destruction. That list outlives a single test, which is why
 * SceneTest empties it on construction.
 */
#pragma once

// A throwaway assets folder written by the test, an engine with the scene services over it,
// and a few components that cover every kind of designer field.

#include "platform/app/log.h"
#include "platform/core/callback_list.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::testing {

// A function-local static, so the header can be included by several test files and they still
// share one list.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

struct Level {
  std::string Name;
  std::string LoadSceneName;
  void Describe(Schema& s) {
    s.Field("Name", Name);
    s.Field("LoadSceneName", LoadSceneName);
  }
};

struct Mission {
  std::vector<Level> levels;
  void Describe(Schema& s) { s.Field("levels", levels); }
};

// A field of every kind, and what it saw of them when it was created.
class Probe final : public Component {
  ENGINE_COMPONENT(Probe, Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  vec2 size{0, 0};
  vec3 offset{0, 0, 0};
  ivec2 cells{0, 0};
  quat turn{1, 0, 0, 0};
  std::vector<int> numbers;
  std::vector<std::string> words;
  Mission mission;
  std::vector<Mission> missions;
  LayerMask mask;
  Ref<SceneObject> target;
  Ref<Transform> anchor;
  Ref<Probe> partner;
  Ref<Object> anything;
  CallbackList<> onDone;
  CallbackList<int> onScore;

  int hits = 0;
  std::string seenAtCreate;  // the partner's label and the target's name, in OnCreate

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("flag", flag);
    s.Field("count", count);
    s.Field("speed", speed);
    s.Field("label", label);
    s.Field("size", size);
    s.Field("offset", offset);
    s.Field("cells", cells);
    s.Field("turn", turn);
    s.Field("numbers", numbers);
    s.Field("words", words);
    s.Field("mission", mission);
    s.Field("missions", missions);
    s.Field("mask", mask);
    s.Field("target", target);
    s.Field("anchor", anchor);
    s.Field("partner", partner);
    s.Field("anything", anything);
    s.Field("onDone", onDone);
    s.Field("onScore", onScore);
    s.Method("Hit", &Probe::Hit);
    s.Method("Ping", &Probe::Ping);
    s.Method("Place", &Probe::Place);
  }
  // Hit adds its argument and Ping adds one to the same counter, so a listener with an argument
  // and one without can both be seen in hits.
  void Hit(int n) { hits += n; }
  void Ping() { ++hits; }
  void Place(vec3 p) { offset = p; }

  void OnCreate() override {
    // A dash stands for an empty reference: a partner labelled "b" and no target give "b,-".
    // Reading through both references here shows whether they were already set when OnCreate ran.
    seenAtCreate = (partner ? partner->label : std::string("-")) + "," + (target ? target->Name() : std::string("-"));
    Events().push_back("OnCreate " + Owner().Path() + " " + label);
  }
  void OnEnable() override { Events().push_back("OnEnable " + Owner().Path() + " " + label); }
  void OnDisable() override { Events().push_back("OnDisable " + Owner().Path() + " " + label); }
  void OnDestroy() override { Events().push_back("OnDestroy " + Owner().Path() + " " + label); }
};

// A base known only through its derived type, for "@Path#Sensor".
class Sensor : public Component {
  ENGINE_OBJECT(Sensor, Component)
 public:
  float range = 1;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("range", range);
  }
};

// Adds nothing of its own: range comes from Sensor's Describe, and the registry lists Eye but not
// Sensor.
class Eye final : public Sensor {
  ENGINE_COMPONENT(Eye, Sensor)
};

// Cannot work without its anchor, so a file must set it.
class Needy final : public Component {
  ENGINE_COMPONENT(Needy, Component)
 public:
  Ref<Transform> anchor;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("anchor", anchor).Required();
  }
};

// Sets another object's active flag as soon as it is enabled.
class Switcher final : public Component {
  ENGINE_COMPONENT(Switcher, Component)
 public:
  Ref<SceneObject> target;
  bool on = false;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("target", target);
    s.Field("on", on);
  }
  // Runs in the middle of a load, so the target may be a root whose turn has not come yet. The
  // target must be set, as it is used without a check.
  void OnEnable() override { target->SetActive(on); }
};

// Types left out of this list, such as Sensor, are not registered for scenes loaded by the tests.
inline ComponentRegistry TestRegistry() {
  ComponentRegistry r;
  r.Register<Probe>();
  r.Register<Switcher>();
  r.Register<Eye>();
  r.Register<Needy>();
  return r;
}

// A folder under the system's temporary folder, removed with the object.
class TempAssets {
 public:
  // The process id keeps test programs running at once apart, and the counter keeps folders within
  // one process apart: the first ends in _0, the next in _1.
  TempAssets() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("scene_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a run that was killed may have left a folder of this name with
    // old files in it.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    // Must exist before SceneEngine is built, because its constructor reads the project settings
    // from this folder.
    Write("project.json", R"({"layers": ["Default", "", "Ground", "Units"],
      "tags": ["Untagged", "MainCamera", "Player"], "physicsStep": 0.02, "gravity": [0, -9.81, 0],
      "firstScene": "A"})");
  }
  ~TempAssets() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be loaded right after. Truncation lets a test write the same name twice, as LoadText
    // does with "T".
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }
  void Scene(const std::string& name, const std::string& text) const { Write("scenes/" + name + ".json", text); }
  void Template(const std::string& name, const std::string& text) const {
    Write("templates/" + name + ".json", text);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// An engine with the project settings, an asset library and a scene manager over `root`.
struct SceneEngine {
  explicit SceneEngine(const std::filesystem::path& root) {
    std::vector<std::string> faults;
    if (auto p = ReadProjectSettings(root, faults)) ApplyProjectSettings(engine, std::move(p));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    engine.AddService(std::make_unique<AssetLibrary>(root));
    // The engine takes ownership through the unique_ptr; the pointer kept here is only a view of
    // the service and must not be deleted.
    scenes = &engine.AddService(std::make_unique<SceneManager>(engine, TestRegistry(), root));
  }
  Engine engine;
  SceneManager* scenes = nullptr;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { Events().clear(); }

  World& world() { return engine.GetWorld(); }
  // Loads at once; returns the errors logged on the way.
  std::vector<std::string> Load(const std::string& name) {
    // Has to exist before the load starts, so that errors logged during it are collected.
    LogCapture capture;
    scenes->LoadSceneNow(name);
    return capture.Errors();
  }
  // Overwrites scene "T" on each call, so a second text in the same test replaces the first file.
  std::vector<std::string> LoadText(const std::string& text) {
    assets.Scene("T", text);
    return Load("T");
  }
  template <class T>
  T& Get(std::string_view path) {
    SceneObject* o = world().Find(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    T* c = o->GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }

  // The order of these members matters. The folder must exist before game reads it, and engine and
  // scenes refer into game. Destruction runs backwards, so the engine is gone before its folder is
  // removed.
  TempAssets assets;
  SceneEngine game{assets.Root()};
  Engine& engine = game.engine;
  SceneManager* scenes = game.scenes;
};

// True when some line holds every fragment.
inline bool AnyHas(const std::vector<std::string>& lines, std::initializer_list<std::string_view> fragments) {
  for (const std::string& l : lines) {
    bool all = true;
    for (std::string_view f : fragments) all = all && l.find(f) != std::string::npos;
    if (all) return true;
  }
  return false;
}

}  // namespace engine::testing
