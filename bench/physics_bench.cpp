#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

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
constexpr float kVolumeRadius = 5;
constexpr float kWalkSpeed = 3;
constexpr float kStep = 0.02f;

// `pairs` sphere volumes of radius 5 at y = 1 and as many walking units (capsules of radius
// 0.5 and height 2 standing on y = 0), placed at random on a square field. The field is
// 200 x 200 at 2,000 pairs; `sameDensity` grows it with the count, else it stays.
struct BattleLayout {
  float side = 200;
  std::vector<vec3> volumes;
  std::vector<vec3> units;
  std::vector<vec3> velocities;
};

BattleLayout PlaceBattle(int pairs, bool sameDensity) {
  BattleLayout layout;
  layout.side = sameDensity ? 200 * std::sqrt(static_cast<float>(pairs) / 2000.0f) : 200;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-layout.side / 2, layout.side / 2);
  std::uniform_real_distribution<float> heading(0, 6.2831853f);
  for (int i = 0; i < pairs; ++i) {
    const float vx = place(random);
    layout.volumes.push_back({vx, 1, place(random)});
    const float ux = place(random);
    layout.units.push_back({ux, 0, place(random)});
    const float a = heading(random);
    layout.velocities.push_back(vec3(std::cos(a), 0, std::sin(a)) * kWalkSpeed);
  }
  return layout;
}

// The battle in the engine. `volumesMeet`: the volumes' layer meets itself, so every two
// overlapping volumes are a pair too; a game keeps its aggro volumes on a layer that does not.
void RunBattle(benchmark::State& state, bool sameDensity, bool volumesMeet) {
  const int pairs = static_cast<int>(state.range(0));
  const BattleLayout layout = PlaceBattle(pairs, sameDensity);
  Engine engine(EngineOptions{kStep, 8});
  InstallPhysics(engine).SetLayerCollision(kVolumeLayer, kVolumeLayer, volumesMeet);
  World& world = engine.GetWorld();
  std::vector<StayCounter*> counters;
  for (int i = 0; i < pairs; ++i) {
    SceneObject& volume = world.CreateObject("Aggro");
    volume.SetLayer(kVolumeLayer);
    volume.GetTransform().SetPosition(layout.volumes[static_cast<size_t>(i)]);
    volume.AddComponent<SphereCollider>().isTrigger = true;
    volume.GetComponent<SphereCollider>()->radius = kVolumeRadius;
    counters.push_back(&volume.AddComponent<StayCounter>());

    SceneObject& unit = world.CreateObject("Unit");
    unit.GetTransform().SetPosition(layout.units[static_cast<size_t>(i)]);
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    unit.AddComponent<Rigidbody>().isKinematic = true;
    auto& walker = unit.AddComponent<Walker>();
    walker.velocity = layout.velocities[static_cast<size_t>(i)];
    walker.half = layout.side / 2;
  }
  engine.RunFrames(5);  // build everything and let the pairs settle
  for (StayCounter* c : counters) c->stays = 0;
  for (auto _ : state) engine.Frame();
  double stays = 0;
  for (const StayCounter* c : counters) stays += c->stays;
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["touching"] = stays / static_cast<double>(state.iterations());
  state.counters["per_touching"] = benchmark::Counter(
      stays, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("one physics step (one frame of 0.02 s), moving capsules among sphere volumes");
}

// The least work that gives the same enter and exit events as the engine's battle step, for
// the same volumes and walkers: the walkers move, a uniform grid over the ground plane is
// built of them, each volume tests the capsules of the cells its bounds reach exactly, and
// its sorted list of touching units is diffed against the last step's.
class BattleFloor {
 public:
  explicit BattleFloor(const BattleLayout& layout)
      : layout_(layout), half_(layout.side / 2), columns_(static_cast<int>(layout.side / kCell) + 1) {
    units_ = layout.units;
    cells_.assign(static_cast<size_t>(columns_ * columns_) + 1, 0);
    cellOf_.resize(units_.size());
    order_.resize(units_.size());
    begins_.assign(layout.volumes.size() + 1, 0);
  }

  void Step() {
    for (size_t u = 0; u < units_.size(); ++u) {
      vec3& v = layout_.velocities[u];
      vec3 p = units_[u] + v * kStep;
      for (int axis : {0, 2})
        if (std::abs(p[axis]) > half_) v[axis] = -v[axis];
      units_[u] = p;
    }
    // Units by cell of their centre; a volume reaches its radius and a capsule's further.
    std::fill(cells_.begin(), cells_.end(), 0u);
    for (size_t u = 0; u < units_.size(); ++u) {
      cellOf_[u] = Cell(Column(units_[u].x), Column(units_[u].z));
      ++cells_[cellOf_[u] + 1];
    }
    for (size_t c = 1; c < cells_.size(); ++c) cells_[c] += cells_[c - 1];
    for (size_t u = 0; u < units_.size(); ++u) order_[cells_[cellOf_[u]]++] = static_cast<uint32_t>(u);
    for (size_t c = cells_.size() - 1; c > 0; --c) cells_[c] = cells_[c - 1];
    cells_[0] = 0;

    constexpr float reach = kVolumeRadius + kCapsuleRadius;
    touching_.clear();
    for (size_t v = 0; v < layout_.volumes.size(); ++v) {
      const vec3 c = layout_.volumes[v];
      const size_t begin = touching_.size();
      const int x0 = Column(c.x - reach), x1 = Column(c.x + reach);
      for (int z = Column(c.z - reach); z <= Column(c.z + reach); ++z)
        for (uint32_t i = cells_[Cell(x0, z)]; i < cells_[Cell(x1, z) + 1]; ++i) {
          const vec3 p = units_[order_[i]];
          // Sphere against the capsule's segment, y 0.5 to 1.5.
          const float dy = std::clamp(c.y, p.y + 0.5f, p.y + 1.5f) - c.y;
          const float dx = p.x - c.x, dz = p.z - c.z;
          if (dx * dx + dy * dy + dz * dz <= reach * reach) touching_.push_back(order_[i]);
        }
      std::sort(touching_.begin() + static_cast<std::ptrdiff_t>(begin), touching_.end());
      begins_[v + 1] = touching_.size();
    }
    // The diff, volume by volume over sorted lists.
    for (size_t v = 0; v < layout_.volumes.size(); ++v) {
      size_t i = lastBegins_.empty() ? 0 : lastBegins_[v], j = begins_[v];
      const size_t iEnd = lastBegins_.empty() ? 0 : lastBegins_[v + 1], jEnd = begins_[v + 1];
      while (i < iEnd || j < jEnd) {
        if (j == jEnd || (i < iEnd && last_[i] < touching_[j])) {
          ++exits;
          ++i;
        } else if (i == iEnd || touching_[j] < last_[i]) {
          ++enters;
          ++j;
        } else {
          ++i;
          ++j;
        }
      }
    }
    last_.swap(touching_);
    lastBegins_.swap(begins_);
    begins_.resize(lastBegins_.size());
  }
  size_t Touching() const { return last_.size(); }

  size_t enters = 0;
  size_t exits = 0;

 private:
  static constexpr float kCell = 4;
  static constexpr float kCapsuleRadius = 0.5f;
  int Column(float x) const { return std::clamp(static_cast<int>((x + half_) / kCell), 0, columns_ - 1); }
  size_t Cell(int x, int z) const { return static_cast<size_t>(z * columns_ + x); }

  BattleLayout layout_;
  float half_;
  int columns_;
  std::vector<vec3> units_;
  std::vector<uint32_t> cells_;
  std::vector<size_t> cellOf_;
  std::vector<uint32_t> order_;
  std::vector<uint32_t> touching_;
  std::vector<uint32_t> last_;
  std::vector<size_t> begins_;
  std::vector<size_t> lastBegins_;
};

void BM_BattleFloor(benchmark::State& state) {
  BattleFloor floor(PlaceBattle(static_cast<int>(state.range(0)), true));
  for (int i = 0; i < 5; ++i) floor.Step();
  double touching = 0;
  for (auto _ : state) {
    floor.Step();
    touching += static_cast<double>(floor.Touching());
  }
  benchmark::DoNotOptimize(floor.enters + floor.exits);
  state.counters["pairs"] = static_cast<double>(state.range(0));
  state.counters["touching"] = touching / static_cast<double>(state.iterations());
  state.counters["per_touching"] = benchmark::Counter(
      touching, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel("the battle's step with the least work: grid, exact tests, diff");
}
BENCHMARK(BM_BattleFloor)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_BattleSameDensity(benchmark::State& state) { RunBattle(state, true, false); }
void BM_BattleOn200Field(benchmark::State& state) { RunBattle(state, false, false); }
void BM_BattleSameDensityVolumesMeet(benchmark::State& state) { RunBattle(state, true, true); }
void BM_BattleOn200FieldVolumesMeet(benchmark::State& state) { RunBattle(state, false, true); }

BENCHMARK(BM_BattleSameDensity)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOn200Field)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleSameDensityVolumesMeet)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOn200FieldVolumesMeet)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
