#include "platform/loop/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation_service.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

NavBox BoxAt(vec3 center, vec3 size, float yawDegrees = 0) {
  NavBox b;
  b.toWorld = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  b.size = size;
  return b;
}

// A 100 x 100 level with 50 boxes of 1 to 4 units scattered over its middle (a fixed seed, so
// every run bakes the same level). The left and right 10 units stay clear for the agents.
struct Level {
  std::vector<NavBox> ground{BoxAt({0, -0.5f, 0}, {100, 1, 100})};
  std::vector<NavBox> obstacles;
  Level() {
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 50; ++i) {
      const vec3 size(next(1, 4), 2, next(1, 4));
      obstacles.push_back(BoxAt({next(-38, 38), 1, next(-48, 48)}, size, next(0, 90)));
    }
  }
};

void BM_Bake100x100With50Obstacles(benchmark::State& state) {
  const Level level;
  NavBuildSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  int polys = 0;
  for (auto _ : state) {
    NavBakeResult r = NavMesh::Bake(settings, level.ground, level.obstacles);
    if (!r.mesh) state.SkipWithError(r.error.c_str());
    else polys = r.mesh->PolyCount();
    benchmark::DoNotOptimize(r);
  }
  state.counters["polys"] = polys;
  state.SetLabel("cell size " + std::to_string(settings.cellSize).substr(0, 4));
}
BENCHMARK(BM_Bake100x100With50Obstacles)->Arg(20)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);

// 500 agents, half starting in four columns 1.5 apart on the left edge and half on the right,
// each walking to the other side through the obstacles and the oncoming half (they meet after
// about 12 s); arrived agents turn back. Every tenth frame, untimed, counts the pairs that
// overlap, to show that a cheaper crowd still keeps its agents apart.
void BM_CrowdUpdate500Agents(benchmark::State& state) {
  const Level level;
  Engine engine;
  NavigationService& nav = InstallNavigation(engine);
  World& world = engine.GetWorld();
  NavSurface& surface = world.CreateObject("Navigation").AddComponent<NavSurface>();
  surface.maxAgents = 512;
  nav.BakeScene(world.ActiveScene(), surface, level.ground, level.obstacles);
  std::vector<NavAgent*> agents;
  std::vector<float> goalX;
  for (int i = 0; i < 500; ++i) {
    const bool left = i % 2 == 0;
    const float column = static_cast<float>((i / 2) % 4) * 1.5f;
    const float z = -47.0f + static_cast<float>(i / 8) * 1.5f;
    SceneObject& o = world.CreateObject("agent");
    o.GetTransform().SetPosition({left ? -47.0f + column : 47.0f - column, 0, z});
    NavAgent& a = o.AddComponent<NavAgent>();
    a.avoidancePriority = i % 100;
    goalX.push_back(left ? 47.0f : -47.0f);
    a.SetDestination({goalX.back(), 0, -z});
    agents.push_back(&a);
  }
  int frame = 0;
  int crossings = 0;
  int overlaps = 0;  // pairs closer than 90 % of their radii, summed over the sampled frames
  int samples = 0;
  for (auto _ : state) {
    nav.MoveAgents(1.0f / 60.0f);
    if (++frame % 10 != 0) continue;
    state.PauseTiming();
    ++samples;
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j) {
        const vec3 d = agents[i]->GetTransform().Position() - agents[j]->GetTransform().Position();
        const float apart = 0.9f * (agents[i]->radius + agents[j]->radius);
        overlaps += d.x * d.x + d.z * d.z < apart * apart ? 1 : 0;
      }
    if (frame % 120 == 0)
      for (size_t i = 0; i < agents.size(); ++i) {
        const vec3 p = agents[i]->GetTransform().Position();
        if (std::abs(p.x - goalX[i]) < 2) {
          goalX[i] = -goalX[i];
          ++crossings;
          agents[i]->SetDestination({goalX[i], 0, p.z});
        }
      }
    state.ResumeTiming();
  }
  int onMesh = 0;
  for (NavAgent* a : agents) onMesh += a->IsOnNavMesh() ? 1 : 0;
  state.counters["agents"] = onMesh;
  state.counters["crossed"] = crossings;
  // How well they keep apart: overlapping pairs in a frame, on average.
  state.counters["overlaps"] = samples > 0 ? static_cast<double>(overlaps) / samples : 0;
  int pastMiddle = 0;
  for (size_t i = 0; i < agents.size(); ++i) pastMiddle += agents[i]->GetTransform().Position().x * goalX[i] > 0 ? 1 : 0;
  state.counters["pastMiddle"] = pastMiddle;
  state.SetLabel("one crowd step of 1/60 s");
}
BENCHMARK(BM_CrowdUpdate500Agents)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
}  // namespace engine
