#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

// Walks its object across the field every physics step, turning back at the edges.
class Walker final : public Component {
  ENGINE_COMPONENT(Walker, Component)

 public:
  vec3 velocity{0, 0, 0};
  float half = 100;
  void OnPhysicsStep() override {
    Transform& t = GetTransform();
    vec3 p = t.Position() + velocity * Time::DeltaTime();
    for (int axis : {0, 2})
      if (std::abs(p[axis]) > half) velocity[axis] = -velocity[axis];
    t.SetPosition(p);
  }
};

// Counts the colliders staying in its volume, as an aggro volume looks at them.
class StayCounter final : public Component {
  ENGINE_COMPONENT(StayCounter, Component)

 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

constexpr int kVolumeLayer = 9;

// `pairs` kinematic capsule bodies walking among as many sphere volumes of radius 5. The field
// is 200 x 200 at 2,000 pairs; `sameDensity` grows it with the count, else it stays.
// `volumesMeet`: the volumes' layer meets itself, so every two overlapping volumes are a pair
// too; a game keeps its aggro volumes on a layer that does not.
void RunBattle(benchmark::State& state, bool sameDensity, bool volumesMeet) {
  const int pairs = static_cast<int>(state.range(0));
  const float side = sameDensity ? 200 * std::sqrt(static_cast<float>(pairs) / 2000.0f) : 200;
  Engine engine(EngineOptions{0.02, 8});
  InstallPhysics(engine).SetLayerCollision(kVolumeLayer, kVolumeLayer, volumesMeet);
  World& world = engine.GetWorld();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-side / 2, side / 2);
  std::uniform_real_distribution<float> heading(0, 6.2831853f);
  for (int i = 0; i < pairs; ++i) {
    SceneObject& volume = world.CreateObject("Aggro");
    volume.SetLayer(kVolumeLayer);
    volume.GetTransform().SetPosition({place(random), 1, place(random)});
    volume.AddComponent<SphereCollider>().isTrigger = true;
    volume.GetComponent<SphereCollider>()->radius = 5;
    volume.AddComponent<StayCounter>();

    SceneObject& unit = world.CreateObject("Unit");
    unit.GetTransform().SetPosition({place(random), 0, place(random)});
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    unit.AddComponent<Rigidbody>().isKinematic = true;
    auto& walker = unit.AddComponent<Walker>();
    const float a = heading(random);
    walker.velocity = vec3(std::cos(a), 0, std::sin(a)) * 3.0f;
    walker.half = side / 2;
  }
  engine.RunFrames(5);  // build everything and let the pairs settle
  for (auto _ : state) engine.Frame();
  state.counters["pairs"] = static_cast<double>(pairs);
  state.SetLabel("one physics step (one frame of 0.02 s), moving capsules among sphere volumes");
}

void BM_BattleSameDensity(benchmark::State& state) { RunBattle(state, true, false); }
void BM_BattleOn200Field(benchmark::State& state) { RunBattle(state, false, false); }
void BM_BattleSameDensityVolumesMeet(benchmark::State& state) { RunBattle(state, true, true); }
void BM_BattleOn200FieldVolumesMeet(benchmark::State& state) { RunBattle(state, false, true); }

BENCHMARK(BM_BattleSameDensity)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOn200Field)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleSameDensityVolumesMeet)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOn200FieldVolumesMeet)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
