#pragma once

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_path.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

class NavMesh;

struct NavBakeResult {
  std::unique_ptr<NavMesh> mesh;  // none when the bake failed or found no walkable ground
  std::string error;              // what went wrong, when `mesh` is none
};

// A baked navigation mesh (Detour tiles) with the query object that answers on it. Queries
// run on the main thread only: the query object keeps its search state between calls.
class NavMesh {
 public:
  // A place on the mesh: the polygon and the point on it.
  struct Point {
    dtPolyRef ref = 0;
    vec3 position{0, 0, 0};
  };

  // Walkable boxes give ground (their faces no steeper than the max slope); obstacle boxes
  // cut their volume out of it. Returns a mesh or a clear error.
  static NavBakeResult Bake(const NavBuildSettings& settings, std::span<const NavBox> walkable,
                            std::span<const NavBox> obstacles);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavBuildSettings& Settings() const { return settings_; }
  dtNavMesh& Detour() const { return *mesh_; }
  dtNavMeshQuery& Query() const { return *query_; }
  const dtQueryFilter& Filter() const { return filter_; }
  int PolyCount() const;

  // The mesh point under or next to `p`, within an agent's reach of it; none when `p` is off
  // the mesh.
  std::optional<Point> Nearest(vec3 p) const;
  // The mesh point nearest to `p`, however far.
  std::optional<Point> NearestAnywhere(vec3 p) const;
  // Plans from `from` to `to` (see NavPathStatus); fills `path` and returns its status.
  NavPathStatus FindPath(vec3 from, vec3 to, NavPath& path) const;
  // Where a straight walk from `from` toward `to` ends when it keeps to the surface.
  Point MoveAlongSurface(const Point& from, vec3 to) const;

  // Horizontal reach of Nearest: the agent radius (the mesh's edge is that far from walls) plus
  // two cells of sampling error.
  float NearReach() const { return settings_.agentRadius + 2 * settings_.cellSize; }

 private:
  NavMesh(const NavBuildSettings& settings, dtNavMesh* mesh, vec3 boundsMin, vec3 boundsMax);

  NavBuildSettings settings_;
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  dtQueryFilter filter_;
  vec3 boundsMin_;
  vec3 boundsMax_;
};

}  // namespace engine
