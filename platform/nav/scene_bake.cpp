/*
 * Turns a scene's colliders into baking boxes and has the navigation service build a mesh from
 * them. A callback on the scene manager finds the scene's surface, gathers the boxes its layers
 * select, sorted into walkable and obstacle, and passes both lists to the bake. Nothing is kept
 * here between scenes.
 */
#include "platform/nav/scene_bake.h"

#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/navigation_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene_manager.h"

namespace engine {
namespace {

std::optional<NavBox> BoxOf(const Collider& c) {
  // Centre and size stay in local space; the matrix goes along to place them.
  const glm::mat4 toWorld = c.GetTransform().LocalToWorld();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return NavBox{toWorld, box->center, box->size};
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return NavBox{toWorld, sphere->center, vec3(2 * sphere->radius)};
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float d = 2 * capsule->radius;
    // A capsule is at least as tall as it is wide: radius 0.5 with height 0.6 gives a 1 by 1 by 1
    // box.
    return NavBox{toWorld, capsule->center, vec3(d, std::max(capsule->height, d), d)};
  }
  // Any other kind of collider has no box, so the caller leaves it out of both lists.
  return std::nullopt;
}

// The bake runs while the roots are still held, so every flag is still the file's.
bool SwitchedOffInFile(const SceneObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (!t->Owner().ActiveSelf()) return true;
  return false;
}

const NavSurface* SurfaceOf(Scene& scene) {
  // The first root with a surface decides; surfaces under later roots are not used.
  for (Transform* root : scene.Roots())
    if (auto* s = root->Owner().GetComponentInChildren<NavSurface>(true)) return s;
  return nullptr;
}

}  // namespace

SceneNavGeometry CollectNavGeometry(Scene& scene, const NavSurface& surface) {
  SceneNavGeometry out;
  for (Transform* root : scene.Roots()) {
    for (Collider* c : root->Owner().GetComponentsInChildren<Collider>(true)) {
      if (!c->Enabled() || c->isTrigger || SwitchedOffInFile(c->Owner())) continue;
      const int layer = c->Owner().Layer();
      const bool obstacle = surface.obstacleLayers.Contains(layer);
      if (!obstacle && !surface.walkableLayers.Contains(layer)) continue;
      if (auto box = BoxOf(*c)) (obstacle ? out.obstacles : out.walkable).push_back(*box);
    }
  }
  return out;
}

void InstallSceneNavBakes(Engine& engine) {
  auto* scenes = engine.FindService<SceneManager>();
  auto* nav = engine.FindService<NavigationService>();
  // Both services must be in the engine before this call, or no callback is registered.
  if (!scenes || !nav) {
    Log::Error("navigation bakes need the scene manager and the navigation service");
    return;
  }
  // The callback keeps a plain pointer, so the service must outlive it.
  scenes->OnSceneBuilt([nav](Scene& scene) {
    const NavSurface* surface = SurfaceOf(scene);
    if (!surface) return;
    const SceneNavGeometry geometry = CollectNavGeometry(scene, *surface);
    nav->BakeScene(scene, *surface, geometry.walkable, geometry.obstacles);
  });
}

}  // namespace engine
