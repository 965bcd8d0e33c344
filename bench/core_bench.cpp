/*
 * Times three costs of the engine core: updating many components in a frame, copying a template,
 * and resuming many waiting tasks. Each benchmark builds its world before the timed loop, so the
 * setup is not measured. Spinner is the component that gets updated and copied, while Waiter
 * supplies a task that never ends.
 */
#include "platform/core/instantiate.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

class Spinner final : public Component {
  ENGINE_COMPONENT(Spinner, Component)
 public:
  float angle = 0;
  float speed = 1;
  Ref<Transform> target;
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("speed", speed);
    s.Field("target", target);
  }
  // Halving the old angle keeps it bounded however many frames run: with a constant step d it
  // settles at 2d.
  void OnUpdate() override { angle = angle * 0.5f + speed * Time::DeltaTime(); }
};

class Waiter final : public Component {
  ENGINE_COMPONENT(Waiter, Component)
 public:
  int resumes = 0;
  Task Loop(double seconds) {
    for (;;) {
      co_await Wait(seconds);
      ++resumes;
    }
  }
};

void BM_FrameWith10000Components(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.GetWorld().CreateObject("o").AddComponent<Spinner>();
  for (auto _ : state) engine.Frame();
  state.SetLabel("one frame, 10,000 objects with one updating component each");
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplateOf10Objects20Components(benchmark::State& state) {
  Engine engine;
  World& w = engine.GetWorld();
  SceneObject& root = w.CreateTemplate("T");
  std::vector<Transform*> nodes{&root.GetTransform()};
  // Parents come from i / 2, which gives a branching tree: node 1 hangs from the root, 2 and 3
  // from node 1, 4 and 5 from node 2.
  for (int i = 1; i < 10; ++i) nodes.push_back(&w.CreateObjectIn(w.Templates(), "c", nodes[i / 2], true).GetTransform());
  for (int i = 0; i < 20; ++i) {
    auto& s = nodes[i % 10]->Owner().AddComponent<Spinner>();
    // The target is always another node of the same template: spinner 8 sits on node 8 and points
    // at node 1.
    s.target = nodes[(i + 3) % 10];
  }
  for (auto _ : state) {
    SceneObject& copy = Instantiate(root);
    benchmark::DoNotOptimize(&copy);
    // Destroying the copy is untimed, and it keeps copies from piling up in the world between
    // iterations.
    state.PauseTiming();
    w.DestroyNow(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplateOf10Objects20Components)->Unit(benchmark::kMicrosecond);

void BM_10000TasksWaitingAndResuming(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) {
    auto& w = engine.GetWorld().CreateObject("o").AddComponent<Waiter>();
    w.StartTask(w.Loop(0));  // resumes every frame
  }
  for (auto _ : state) engine.Frame();
  state.SetLabel("one frame in which 10,000 tasks resume and wait again");
}
BENCHMARK(BM_10000TasksWaitingAndResuming)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
