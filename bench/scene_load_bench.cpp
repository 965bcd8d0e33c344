/*
 * Times the load of a generated scene from disk and, separately, the JSON parse of the same text.
 * The three component types give the reader numbers, a vector, a list, text, references and a
 * callback to resolve. The generated text goes into a folder named after the process id, which the
 * load benchmark reads through SceneManager and deletes at the end. Component types are registered
 * before the registry is moved into the scene manager.
 */
#include "platform/core/callback_list.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/scene_manager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

class Mover final : public Component {
  ENGINE_COMPONENT(Mover, Component)
 public:
  float speed = 1;
  vec3 direction{0, 0, 1};
  Ref<SceneObject> target;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("speed", speed);
    s.Field("direction", direction);
    s.Field("target", target);
    // The generated onBreak entries name this method as text, so the two spellings must match.
    s.Method("Stop", &Mover::Stop);
  }
  void Stop() { speed = 0; }
};

class Health final : public Component {
  ENGINE_COMPONENT(Health, Component)
 public:
  int maxHealth = 100;
  std::vector<int> thresholds;
  std::string label;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("maxHealth", maxHealth);
    s.Field("thresholds", thresholds);
    s.Field("label", label);
  }
};

class Link final : public Component {
  ENGINE_COMPONENT(Link, Component)
 public:
  Ref<Mover> partner;
  CallbackList<> onBreak;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("partner", partner);
    s.Field("onBreak", onBreak);
  }
};

// 100 groups of a root and 9 children, each object with the three components above and
// references across groups.
std::string GeneratedScene() {
  Json objects = Json::array();
  for (int g = 0; g < 100; ++g) {
    auto object = [&](const std::string& name, int i) {
      // Since 7 and 100 share no factor, each group is referred to by exactly one other and never
      // by itself: group 0 refers ahead to 3, group 14 back to 1.
      const int other = (g * 7 + 3) % 100;
      return Json{{"name", name},
                  {"position", {i, 0, g}},
                  {"components",
                   {{{"type", "Mover"}, {"speed", 2.5}, {"direction", {1, 0, 0}}, {"target", fmt::format("@#g{}", other)}},
                    {{"type", "Health"}, {"maxHealth", 50 + i}, {"thresholds", {10, 20, 30}}, {"label", name}},
                    {{"type", "Link"},
                     {"partner", fmt::format("@Group{}/Child{}#Mover", other, (i + 1) % 9)},
                     {"onBreak", {{{"target", fmt::format("@#g{}#Mover", g)}, {"method", "Stop"}}}}}}}};
    };
    Json root = object(fmt::format("Group{}", g), 0);
    root["id"] = fmt::format("g{}", g);
    Json children = Json::array();
    // Children pass 1 to 9, as 0 is the root's: Child8 gets maxHealth 59 and, by (9 + 1) % 9, the
    // other group's Child1 as partner.
    for (int i = 0; i < 9; ++i) children.push_back(object(fmt::format("Child{}", i), i + 1));
    root["children"] = std::move(children);
    objects.push_back(std::move(root));
  }
  return Json{{"objects", std::move(objects)}}.dump();
}

void BM_LoadScene1000Objects3ComponentsEach(benchmark::State& state) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("scene_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  // The unnamed stream closes at the end of the statement, so the file is complete before anything
  // reads it.
  std::ofstream(root / "project.json") << R"({"firstScene": "Big"})";
  std::ofstream(root / "scenes" / "Big.json") << GeneratedScene();
  {
    // The inner scope destroys the engine before the folder its services were given is removed.
    Engine engine;
    engine.AddService(std::make_unique<AssetLibrary>(root));
    ComponentRegistry registry;
    registry.Register<Mover>();
    registry.Register<Health>();
    registry.Register<Link>();
    auto& scenes = engine.AddService(std::make_unique<SceneManager>(engine, std::move(registry), root));
    size_t objects = 0;
    for (auto _ : state) {
      if (!scenes.LoadSceneNow("Big")) state.SkipWithError("the generated scene did not load");
      // Counting and unloading stay out of the measured time; the count must come before the
      // unload.
      state.PauseTiming();
      objects = engine.GetWorld().ObjectCount();
      engine.GetWorld().UnloadScene(engine.GetWorld().ActiveScene());
      engine.Frame();  // compacts the world's lists
      state.ResumeTiming();
    }
    state.SetLabel(fmt::format("read, build, resolve and activate {} objects", objects));
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene1000Objects3ComponentsEach)->Unit(benchmark::kMillisecond);

// The share of the load above that is the JSON library's parse of the same text.
void BM_ParseTheSameSceneText(benchmark::State& state) {
  const std::string text = GeneratedScene();
  for (auto _ : state) {
    Json parsed = Json::parse(text);
    // Keeps the optimizer from dropping a parse whose result is otherwise unused.
    benchmark::DoNotOptimize(parsed);
  }
  state.SetLabel(fmt::format("{} KB of JSON", text.size() / 1024));
}
BENCHMARK(BM_ParseTheSameSceneText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
