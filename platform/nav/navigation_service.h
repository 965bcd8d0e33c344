#pragma once

#include "platform/core/ref.h"
#include "platform/loop/engine.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_surface.h"

#include <memory>
#include <span>
#include <vector>

class dtCrowd;

namespace engine {

class NavAgent;
class Scene;

// One navigation mesh and one crowd of agents per scene. The agents move in the frame's
// navigation slot, with scaled time, so a time scale of 0 freezes them.
class NavigationService final : public EngineService {
 public:
  NavigationService();
  ~NavigationService() override;

  // The service of the running engine, or nullptr when navigation is not installed.
  static NavigationService* Current();

  // Bakes `scene`'s mesh from plain boxes with the surface's settings, replacing any mesh the
  // scene had; its agents are placed on the new mesh. The mesh goes when `surface` is destroyed.
  // On failure the scene has no mesh and one error line says why; returns false.
  bool BakeScene(Scene& scene, const NavSurface& surface, std::span<const NavBox> walkable,
                 std::span<const NavBox> obstacles);
  // Drops the scene's mesh; its agents go off the mesh.
  void ForgetScene(const Scene& scene);
  // The scene's mesh, or nullptr.
  const NavMesh* MeshOf(const Scene& scene) const;
  // Plans on `scene`'s mesh; false (status Invalid) when it has none or `from` is off it.
  bool CalculatePath(const Scene& scene, vec3 from, vec3 to, NavPath& path) const;

  // One crowd step for every scene.
  void MoveAgents(float dt);

 private:
  friend class NavAgent;
  struct SceneNav;

  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  bool SetDestination(NavAgent& agent, vec3 target);
  void ResetPath(NavAgent& agent);
  void Move(NavAgent& agent, vec3 offset);
  bool Warp(NavAgent& agent, vec3 position);
  float RemainingDistance(const NavAgent& agent) const;
  bool PathPending(const NavAgent& agent) const;
  vec3 Velocity(const NavAgent& agent, bool desired) const;
  bool CalculatePath(const NavAgent& agent, vec3 target, NavPath& path) const;

  SceneNav* Find(const Scene& scene) const;
  SceneNav& Entry(Scene& scene);
  bool Place(SceneNav& nav, NavAgent& agent, vec3 position, bool quiet);
  void Unplace(SceneNav& nav, NavAgent& agent);
  void DropMesh(SceneNav& nav);
  void Push(SceneNav& nav, NavAgent& agent);
  bool RequestTarget(SceneNav& nav, NavAgent& agent);
  void StepScene(SceneNav& nav, float dt);
  void AfterStep(SceneNav& nav, NavAgent& agent, float dt);

  std::vector<std::unique_ptr<SceneNav>> scenes_;
};

// Adds the navigation service to the engine and its step to the frame's navigation slot.
NavigationService& InstallNavigation(Engine& engine);

}  // namespace engine
