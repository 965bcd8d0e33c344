#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_service.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "units/unit.h"
#include "units/unit_agro_trigger.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace game {
namespace {

using engine::vec3;

constexpr int kUnitsLayer = 9;
constexpr int kTriggersLayer = 10;
constexpr int kPerRow = 20;
constexpr float kSpacing = 2;

// The controller of the shipped units, reduced to what the unit code drives.
std::unique_ptr<engine::AnimatorControllerAsset> UnitController() {
  const auto file = engine::Json::parse(R"({
    "parameters": [{"name": "Moving", "type": "bool"}, {"name": "win", "type": "bool"},
                   {"name": "rndoffst", "type": "float"}],
    "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 0.8, "loop": true},
               {"name": "attack", "length": 0.8}, {"name": "death", "length": 1.2}],
    "transitions": [
      {"from": "idle", "to": "walk", "conditions": [{"parameter": "Moving", "is": true}], "duration": 0.1},
      {"from": "walk", "to": "idle", "conditions": [{"parameter": "Moving", "is": false}], "duration": 0.1},
      {"from": "attack", "to": "idle", "exitTime": 1.0, "duration": 0.1}]})");
  engine::ReadContext ctx;
  return engine::AnimatorControllerAsset::FromJson(file, ctx);
}

// Two armies of n / 2 facing each other across a gap, in rows of 20, 2 apart; every unit
// has a capsule body, an agent and an aggro sphere. With `game` they are full units ordered to
// fight their way across (health high enough that the fight lasts the run); without, the same
// bodies and agents simply walk across.
class Arena {
 public:
  Arena(int n, bool game) : engine_(), physics_(engine::InstallPhysics(engine_)), nav_(engine::InstallNavigation(engine_)) {
    engine::Log::SetEcho(false);
    engine::InstallAnimation(engine_);
    physics_.SetGravity({0, 0, 0});
    physics_.SetLayerCollision(kTriggersLayer, kTriggersLayer, false);
    controller_ = UnitController();
    engine::World& world = engine_.GetWorld();
    const int rows = (n / 2 + kPerRow - 1) / kPerRow;
    const float depth = static_cast<float>(rows) * kSpacing;
    const float gap = 16;
    auto& surface = world.CreateObject("Navigation").AddComponent<engine::NavSurface>();
    surface.maxAgents = n;
    const float width = kPerRow * kSpacing + 10;
    const float length = 2 * depth + gap + 10;
    engine::NavBox ground;
    ground.toWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.5f, 0));
    ground.size = {width, 1, length};
    nav_.BakeScene(world.ActiveScene(), surface, std::vector{ground}, std::vector<engine::NavBox>{});
    for (int i = 0; i < n; ++i) {
      const int team = i % 2;
      const int k = i / 2;
      const float side = team == 0 ? -1.0f : 1.0f;
      const vec3 at{(static_cast<float>(k % kPerRow) - kPerRow / 2.0f + 0.5f) * kSpacing, 0,
                    side * (gap / 2 + static_cast<float>(k / kPerRow) * kSpacing)};
      const vec3 goal{at.x, 0, -side * (gap / 2 + depth)};
      Make(world, team, at, goal, game);
    }
    engine_.RunFrames(60);  // into the fight (or the crossing)
  }
  void Frame() { engine_.Frame(); }

 private:
  void Make(engine::World& world, int team, vec3 at, vec3 goal, bool game) {
    engine::SceneObject& o = world.CreateObject(team == 0 ? "Player" : "Enemy");
    o.SetLayer(kUnitsLayer);
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<engine::CapsuleCollider>();
    body.center = {0, 1, 0};
    body.radius = 0.4f;
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.radius = 0.45f;
    agent.stoppingDistance = 0.5f;
    engine::SceneObject& aggro = world.CreateObject("Aggro", &o.GetTransform());
    aggro.SetLayer(kTriggersLayer);
    aggro.GetTransform().SetLocalPosition({0, 1, 0});
    auto& sphere = aggro.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 6;
    if (!game) {
      agent.speed = 3;
      agent.SetDestination(goal);
      return;
    }
    auto& anim = o.AddComponent<engine::AnimationController>();
    anim.controller.Reset(controller_.get());
    Unit& u = o.AddComponent<Unit>();
    u.Cldr.Reset(&body);
    u.NMA.Reset(&agent);
    u.Anmtr.Reset(&anim);
    u.team = team;
    u.MaxHealth = 1e9f;
    u.Damage = 1;
    u.Speed = 3;
    u.AttackRange = 0.5f;
    u.AttackInterval = 1;
    u.AgroRange = 6;
    u.fireDelay = 0.3f;
    u.dmgDelay = 0.1f;
    u.OrderMoveAttack(goal);
    aggro.AddComponent<UnitAgroTrigger>().MyUnit.Reset(&u);
  }

  engine::Engine engine_;
  engine::PhysicsWorld& physics_;
  engine::NavigationService& nav_;
  std::unique_ptr<engine::AnimatorControllerAsset> controller_;
};

// One 60 Hz frame of an arena battle: units thinking, fighting and animating, on the physics
// step and the crowd update.
void BM_ArenaBattleFrame(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), true);
  for (auto _ : state) arena.Frame();
  state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArenaBattleFrame)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// The same bodies, triggers and agents without any game code: the physics step and the crowd.
void BM_ArenaBodiesOnlyFrame(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), false);
  for (auto _ : state) arena.Frame();
  state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArenaBodiesOnlyFrame)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
