#pragma once

#include "platform/core/scene.h"
#include "platform/loop/engine.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_surface.h"

#include <vector>

namespace engine {

struct SceneNavGeometry {
  std::vector<NavBox> walkable;
  std::vector<NavBox> obstacles;
};

// The enabled, solid colliders of the scene on the surface's layers, as baking boxes: boxes as
// they are, spheres and capsules by their bounding boxes. A collider on a layer of both lists
// is an obstacle. Colliders under an object switched off in the file are left out.
SceneNavGeometry CollectNavGeometry(Scene& scene, const NavSurface& surface);

// Bakes every loaded scene that has a NavSurface from its colliders, once its objects are built
// and before any of them is created. Needs the scene manager and the navigation service.
void InstallSceneNavBakes(Engine& engine);

}  // namespace engine
