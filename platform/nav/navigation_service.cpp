#include "platform/nav/navigation_service.h"

#include "platform/app/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Avoidance settings by importance: the more important an agent, the more it keeps to the
// velocity it wants; the less important, the more it fears a collision, so it is the one that
// swerves. Detour has no priority of its own; these bands stand in for it.
constexpr int kPriorityBands = 4;

// How far an agent looks for neighbours and walls to steer around when few are near: two
// agents walking at each other start to swerve about this far apart, before they touch.
float WideQueryRange(float radius) { return std::max(radius * 6, 1.0f); }

// The crowd's visibility shortcut (a raycast toward the corner after next, every agent every
// step) is a tenth of the crowd's cost. The corners it skips are metres ahead, so trying it
// every few steps (a fifteenth of a second at 60 Hz), each agent in its turn, straightens
// paths just as well to the eye.
constexpr unsigned kShortcutEvery = 4;

// Per-step settings the crowd reads before its update.
// - The visibility shortcut in the agent's turn.
// - The neighbour search. The crowd steers by the 6 nearest agents only, but gathers up to 32
//   from whole grid cells before it sorts them, so in a packed crowd a wide range is most of
//   the search's cost and can even push some of the nearest out of the 32. An agent that had a
//   full list last step searches only just past the farthest of those; 0.2 wu is more than two
//   agents walking at each other at 6 wu/s close in a 60 Hz step, so the same neighbours are
//   found, and more surely (separation, which fades out at the range, then pushes off the
//   nearest the hardest). Fewer than 6 near, it looks as far as ever.
void TuneStep(dtCrowdAgent& ag, unsigned step, int index) {
  const bool shortcutTurn = (step + static_cast<unsigned>(index)) % kShortcutEvery == 0;
  ag.params.updateFlags = static_cast<unsigned char>(shortcutTurn ? ag.params.updateFlags | DT_CROWD_OPTIMIZE_VIS
                                                                  : ag.params.updateFlags & ~DT_CROWD_OPTIMIZE_VIS);
  const float wide = WideQueryRange(ag.params.radius);
  ag.params.collisionQueryRange =
      ag.nneis == DT_CROWDAGENT_MAX_NEIGHBOURS
          ? std::min(wide, std::sqrt(ag.neis[ag.nneis - 1].dist) + 0.2f)  // neighbour distances are squared
          : wide;
}

dtObstacleAvoidanceParams AvoidanceForBand(int band) {
  const float lean = (static_cast<float>(band) - 1.5f) / 1.5f;  // -1 most important .. 1 least
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  // Important agents lean hard toward keeping their way; unimportant ones only a little toward
  // yielding, or they swerve far wider than they need to.
  const float strength = lean < 0 ? 0.8f : 0.3f;
  p.weightDesVel = 2.0f * (1 - strength * lean);
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f * (1 + strength * lean);
  p.horizTime = 2.5f;
  p.gridSize = 33;  // unused: the crowd samples adaptively
  // 11 candidate velocities (5 directions on 2 rings, one pass), the cheapest pattern that still
  // offers half-speed swerves; one ring leaves only full-speed ones and a single slow one.
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  return p;
}

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowdAgentParams ParamsFor(const NavAgent::Tuning& tuning) {
  dtCrowdAgentParams p{};
  p.radius = tuning.radius;
  p.height = tuning.height;
  p.maxAcceleration = tuning.acceleration;
  p.maxSpeed = tuning.speed;
  p.collisionQueryRange = WideQueryRange(tuning.radius);
  p.pathOptimizationRange = std::max(tuning.radius * 30, 5.0f);
  // The visibility shortcut is switched on per step, in turns (see TuneStep).
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = static_cast<unsigned char>(tuning.priority * kPriorityBands / 100);
  // How hard this agent steers away from its neighbours: not at all for the most important.
  p.separationWeight = 4.0f * static_cast<float>(tuning.priority) / 99.0f;
  return p;
}

vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Distance along the agent's path to its end. The crowd keeps only the next few corners: when
// they already add up to more than `enough` that is answer enough; otherwise the whole corridor
// is straightened.
float RemainingAlongPath(const dtCrowdAgent& ag, const NavMesh& mesh, float enough) {
  vec3 at = ToVec(ag.npos);
  if (ag.ncorners == 0) return glm::distance(at, ToVec(ag.corridor.getTarget()));
  float sum = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    const vec3 c = ToVec(&ag.cornerVerts[3 * i]);
    sum += glm::distance(at, c);
    at = c;
  }
  if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) || sum > enough) return sum;
  constexpr int kMaxCorners = 256;
  float corners[kMaxCorners * 3];
  int count = 0;
  if (dtStatusFailed(mesh.Query().findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                   ag.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                   kMaxCorners)))
    return sum;
  float total = 0;
  for (int i = 1; i < count; ++i) total += glm::distance(ToVec(&corners[3 * (i - 1)]), ToVec(&corners[3 * i]));
  return total;
}

}  // namespace

struct NavigationService::SceneNav {
  Scene* scene = nullptr;
  std::string sceneName;  // for messages once the scene itself may be gone
  Ref<const NavSurface> surface;  // the mesh lives as long as the surface it was baked for
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  std::vector<NavAgent*> agents;  // every enabled agent of the scene, on the mesh or not
  bool reportedNoMesh = false;
  unsigned step = 0;  // crowd steps taken, for the agents' turns at the visibility shortcut

  bool HasMesh() const { return mesh && surface; }
};

NavigationService::NavigationService() = default;

NavigationService::~NavigationService() {
  for (auto& nav : scenes_)
    for (NavAgent* a : nav->agents) {
      a->service_ = nullptr;
      a->scene_ = nullptr;
      a->crowdIndex_ = -1;
    }
}

NavigationService* NavigationService::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<NavigationService>() : nullptr;
}

NavigationService& InstallNavigation(Engine& engine) {
  NavigationService& service = engine.AddService(std::make_unique<NavigationService>());
  engine.Slots().moveAgents.Add([&service] { service.MoveAgents(Time::DeltaTime()); });
  return service;
}

// --- scenes

NavigationService::SceneNav* NavigationService::Find(const Scene& scene) const {
  for (const auto& nav : scenes_)
    if (nav->scene == &scene) return nav.get();
  return nullptr;
}

NavigationService::SceneNav& NavigationService::Entry(Scene& scene) {
  if (SceneNav* nav = Find(scene)) {
    // A scene made where an unloaded one was must not inherit its mesh; the surface tells.
    if (nav->mesh && !nav->surface) DropMesh(*nav);
    return *nav;
  }
  scenes_.push_back(std::make_unique<SceneNav>());
  scenes_.back()->scene = &scene;
  scenes_.back()->sceneName = scene.Name();
  return *scenes_.back();
}

bool NavigationService::BakeScene(Scene& scene, const NavSurface& surface, std::span<const NavBox> walkable,
                                  std::span<const NavBox> obstacles) {
  NavBakeResult baked = NavMesh::Bake(surface.Settings(), walkable, obstacles);
  SceneNav& nav = Entry(scene);
  DropMesh(nav);
  auto fail = [&](const std::string& why) {
    Log::Error("Navigation: scene '{}' has no navigation mesh: {}", scene.Name(), why);
    nav.reportedNoMesh = true;
    return false;
  };
  if (!baked.mesh) return fail(baked.error);
  if (surface.maxAgents < 1) return fail(fmt::format("NavSurface maxAgents is {} but must be 1 or more", surface.maxAgents));

  std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
  // This also sizes the crowd's neighbour grid (cells of 3 x maxRadius, 3 wu here). Measured on
  // a packed crowd: larger cells hold more agents than the neighbour search keeps, so some of
  // the nearest go unseen; smaller ones cost more cell lookups than they save.
  const float maxRadius = std::max(surface.agentRadius * 2, 1.0f);
  if (!crowd || !crowd->init(surface.maxAgents, maxRadius, &baked.mesh->Detour()))
    return fail(fmt::format("no memory for a crowd of {} agents", surface.maxAgents));
  for (int band = 0; band < kPriorityBands; ++band) {
    const dtObstacleAvoidanceParams p = AvoidanceForBand(band);
    crowd->setObstacleAvoidanceParams(band, &p);
  }
  nav.mesh = std::move(baked.mesh);
  nav.crowd = std::move(crowd);
  nav.surface = Ref<const NavSurface>(surface);
  nav.reportedNoMesh = false;
  for (NavAgent* a : nav.agents) Place(nav, *a, a->GetTransform().Position(), false);
  return true;
}

void NavigationService::ForgetScene(const Scene& scene) {
  if (SceneNav* nav = Find(scene)) DropMesh(*nav);
  std::erase_if(scenes_, [](const auto& nav) { return nav->agents.empty(); });
}

const NavMesh* NavigationService::MeshOf(const Scene& scene) const {
  const SceneNav* nav = Find(scene);
  return nav && nav->HasMesh() ? nav->mesh.get() : nullptr;
}

bool NavigationService::CalculatePath(const Scene& scene, vec3 from, vec3 to, NavPath& path) const {
  path.Clear();
  const NavMesh* mesh = MeshOf(scene);
  return mesh && mesh->FindPath(from, to, path) != NavPathStatus::Invalid;
}

void NavigationService::DropMesh(SceneNav& nav) {
  for (NavAgent* a : nav.agents) {
    a->crowdIndex_ = -1;
    a->hasDestination_ = false;
    a->holding_ = false;
    a->brakeSpeed_ = -1;
  }
  nav.crowd.reset();
  nav.mesh.reset();
  nav.surface.Reset();
}

// --- agents joining and leaving

void NavigationService::Join(NavAgent& agent) {
  Scene& scene = agent.Owner().GetScene();
  SceneNav& nav = Entry(scene);
  nav.agents.push_back(&agent);
  agent.scene_ = &scene;
  Place(nav, agent, agent.GetTransform().Position(), false);
}

void NavigationService::Leave(NavAgent& agent) {
  SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  agent.hasDestination_ = false;
  agent.scene_ = nullptr;
  if (!nav) return;
  Unplace(*nav, agent);
  std::erase(nav->agents, &agent);
  if (nav->agents.empty() && !nav->mesh) std::erase_if(scenes_, [nav](const auto& p) { return p.get() == nav; });
}

bool NavigationService::Place(SceneNav& nav, NavAgent& agent, vec3 position, bool quiet) {
  agent.lastWritten_ = position;
  if (!nav.HasMesh()) {
    if (!nav.reportedNoMesh)
      Log::Error("Navigation: scene '{}' has no navigation mesh (no NavSurface was baked); its agents stay off the mesh",
                 nav.scene->Name());
    nav.reportedNoMesh = true;
    return false;
  }
  const std::optional<NavMesh::Point> at = nav.mesh->Nearest(position);
  if (!at) {
    if (!quiet)
      Log::Error("NavAgent on '{}': ({}, {}, {}) is not on the navigation mesh; it stays off the mesh until it is "
                 "warped or moved onto it",
                 agent.Owner().Path(), position.x, position.y, position.z);
    return false;
  }
  agent.holding_ = false;
  agent.brakeSpeed_ = -1;
  const NavAgent::Tuning tuning = agent.CurrentTuning();
  const dtCrowdAgentParams params = ParamsFor(tuning);
  const int index = nav.crowd->addAgent(&at->position.x, &params);
  if (index < 0) {
    if (!quiet)
      Log::Error("NavAgent on '{}': scene '{}' already has its NavSurface's maxAgents ({}) agents walking; raise it",
                 agent.Owner().Path(), nav.scene->Name(), nav.surface->maxAgents);
    return false;
  }
  agent.crowdIndex_ = index;
  agent.pushed_ = tuning;
  Transform& t = agent.GetTransform();
  t.SetPosition(at->position);
  agent.lastWritten_ = t.Position();
  return true;
}

void NavigationService::Unplace(SceneNav& nav, NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && nav.crowd) nav.crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.holding_ = false;
  agent.brakeSpeed_ = -1;
}

// Tells the crowd about changed designer fields and about braking for the stopping distance.
void NavigationService::Push(SceneNav& nav, NavAgent& agent) {
  const NavAgent::Tuning tuning = agent.CurrentTuning();
  if (tuning == agent.pushed_) return;
  const dtCrowdAgentParams params = ParamsFor(tuning);
  nav.crowd->updateAgentParameters(agent.crowdIndex_, &params);
  agent.pushed_ = tuning;
}

// --- agent operations

bool NavigationService::RequestTarget(SceneNav& nav, NavAgent& agent) {
  std::optional<NavMesh::Point> target = nav.mesh->Nearest(agent.destination_);
  if (!target) target = nav.mesh->NearestAnywhere(agent.destination_);
  if (!target || !nav.crowd->requestMoveTarget(agent.crowdIndex_, target->ref, &target->position.x)) return false;
  ++agent.planCount_;
  return true;
}

bool NavigationService::SetDestination(NavAgent& agent, vec3 target) {
  SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0) return false;
  const bool failed = nav->crowd->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_FAILED;
  if (agent.hasDestination_ && !failed && glm::dot(target - agent.destination_, target - agent.destination_) < 1e-10f)
    return true;
  agent.destination_ = target;
  agent.hasDestination_ = RequestTarget(*nav, agent);
  agent.holding_ = false;
  agent.brakeSpeed_ = -1;
  Push(*nav, agent);
  return agent.hasDestination_;
}

void NavigationService::ResetPath(NavAgent& agent) {
  agent.hasDestination_ = false;
  SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0) return;
  nav->crowd->resetMoveTarget(agent.crowdIndex_);
  agent.holding_ = false;
  agent.brakeSpeed_ = -1;
  Push(*nav, agent);
}

void NavigationService::Move(NavAgent& agent, vec3 offset) {
  SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0) return;
  dtCrowdAgent& ag = *nav->crowd->getEditableAgent(agent.crowdIndex_);
  const vec3 to = ToVec(ag.npos) + offset;
  ag.corridor.movePosition(&to.x, &nav->mesh->Query(), &nav->mesh->Filter());
  dtVcopy(ag.npos, ag.corridor.getPos());
  Transform& t = agent.GetTransform();
  t.SetPosition(ToVec(ag.npos));
  agent.lastWritten_ = t.Position();
}

bool NavigationService::Warp(NavAgent& agent, vec3 position) {
  SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || !nav->HasMesh() || !nav->mesh->Nearest(position)) return false;
  Unplace(*nav, agent);
  agent.hasDestination_ = false;
  return Place(*nav, agent, position, false);
}

float NavigationService::RemainingDistance(const NavAgent& agent) const {
  const SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0 || !agent.hasDestination_) return 0;
  const dtCrowdAgent& ag = *nav->crowd->getAgent(agent.crowdIndex_);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
  return RemainingAlongPath(ag, *nav->mesh, std::numeric_limits<float>::infinity());
}

bool NavigationService::PathPending(const NavAgent& agent) const {
  const SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0 || !agent.hasDestination_) return false;
  return Pending(*nav->crowd->getAgent(agent.crowdIndex_));
}

vec3 NavigationService::Velocity(const NavAgent& agent, bool desired) const {
  const SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0) return {0, 0, 0};
  const dtCrowdAgent& ag = *nav->crowd->getAgent(agent.crowdIndex_);
  return ToVec(desired ? ag.nvel : ag.vel);
}

bool NavigationService::CalculatePath(const NavAgent& agent, vec3 target, NavPath& path) const {
  path.Clear();
  const SceneNav* nav = agent.scene_ ? Find(*agent.scene_) : nullptr;
  if (!nav || agent.crowdIndex_ < 0) return false;
  const vec3 from = ToVec(nav->crowd->getAgent(agent.crowdIndex_)->npos);
  return nav->mesh->FindPath(from, target, path) != NavPathStatus::Invalid;
}

// --- the frame's step

void NavigationService::MoveAgents(float dt) {
  for (size_t i = 0; i < scenes_.size(); ++i) StepScene(*scenes_[i], dt);
}

void NavigationService::StepScene(SceneNav& nav, float dt) {
  if (nav.mesh && !nav.surface) {
    Log::Info("Navigation: the mesh of scene '{}' went with its NavSurface", nav.sceneName);
    DropMesh(nav);
  }
  if (!nav.mesh) return;

  // Before the step: agents whose object went to another scene, transforms moved by other
  // code (the agent follows them), and changed designer fields.
  std::vector<NavAgent*> movedScene;
  for (NavAgent* a : nav.agents) {
    if (&a->Owner().GetScene() != nav.scene) {
      movedScene.push_back(a);
      continue;
    }
    const vec3 p = a->GetTransform().Position();
    const vec3 moved = p - a->lastWritten_;
    if (glm::dot(moved, moved) > 1e-6f) {
      const bool hadDestination = a->hasDestination_;
      Unplace(nav, *a);
      a->hasDestination_ = Place(nav, *a, p, true) && hadDestination && RequestTarget(nav, *a);
    }
    if (a->crowdIndex_ >= 0) {
      Push(nav, *a);
      TuneStep(*nav.crowd->getEditableAgent(a->crowdIndex_), nav.step, a->crowdIndex_);
    }
  }
  for (NavAgent* a : movedScene) {
    Leave(*a);
    Join(*a);
  }

  if (dt <= 0) return;
  ++nav.step;
  nav.crowd->update(dt, nullptr);
  for (NavAgent* a : nav.agents)
    if (a->crowdIndex_ >= 0) AfterStep(nav, *a, dt);
}

void NavigationService::AfterStep(SceneNav& nav, NavAgent& agent, float dt) {
  const dtCrowdAgent& ag = *nav.crowd->getAgent(agent.crowdIndex_);
  Transform& t = agent.GetTransform();
  t.SetPosition(ToVec(ag.npos));
  agent.lastWritten_ = t.Position();
  if (!agent.hasDestination_) return;

  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    // Brake so as to come to rest at the stopping distance: v^2 = 2 a d.
    const NavAgent::Tuning tuning = agent.CurrentTuning();
    const float stop = std::max(0.0f, agent.stoppingDistance);
    const float top = std::max(0.0f, agent.speed);
    const float brakingReach = tuning.acceleration > 0 ? top * top / (2 * tuning.acceleration) : 0;
    const float remaining = RemainingAlongPath(ag, *nav.mesh, stop + brakingReach);
    agent.holding_ = remaining <= stop;
    agent.brakeSpeed_ = remaining < stop + brakingReach
                            ? std::sqrt(2 * tuning.acceleration * std::max(0.0f, remaining - stop))
                            : -1;
    Push(nav, agent);
  }
  if (agent.holding_) return;
  const vec3 heading(ag.nvel[0], 0, ag.nvel[2]);
  if (glm::dot(heading, heading) < 1e-6f) return;
  t.SetRotation(RotateTowards(t.Rotation(), LookRotation(heading), agent.angularSpeed * dt));
}

}  // namespace engine
