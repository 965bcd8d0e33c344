/*
 * Answers position and path queries on a Detour mesh. World positions are first snapped to a
 * polygon, by Nearest within an agent's reach or by NearestAnywhere; FindPath then searches a
 * chain of polygons between two such points and straightens it into corners, while
 * MoveAlongSurface slides a point over the mesh. They share one query object, which the
 * constructor binds to the mesh.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A longer chain is cut off here; its last polygon is then not the target's, so FindPath reports
// Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;

float FlatDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

float NavPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

NavMesh::NavMesh(const NavBuildSettings& settings, dtNavMesh* mesh, vec3 boundsMin, vec3 boundsMax)
    : settings_(settings), mesh_(mesh), query_(dtAllocNavMeshQuery()), boundsMin_(boundsMin), boundsMax_(boundsMax) {
  query_->init(mesh_, kQueryNodes);
}

NavMesh::~NavMesh() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMesh::PolyCount() const {
  const dtNavMesh& m = *mesh_;
  int count = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

std::optional<NavMesh::Point> NavMesh::Nearest(vec3 p) const {
  // With the default settings the reach is 0.5 + 2 * 0.2 = 0.9; vertically the box extends one
  // agent height, 2.0, both up and down.
  const float reach = NearReach();
  const float extents[3] = {reach, settings_.agentHeight, reach};
  Point found;
  if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter_, &found.ref, &found.position.x)) || !found.ref)
    return std::nullopt;
  // The search box is square; its corners reach further than the agent does.
  if (FlatDistance(found.position, p) > reach) return std::nullopt;
  return found;
}

std::optional<NavMesh::Point> NavMesh::NearestAnywhere(vec3 p) const {
  // Half extents that cover the whole bounds from `p`: with x bounds 0 to 10 and p.x at 30, the
  // span is 30 + 1 = 31, so the box runs from -1 to 61.
  const vec3 span = glm::max(glm::abs(p - boundsMin_), glm::abs(p - boundsMax_)) + vec3(1.0f);
  Point found;
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &span.x, &filter_, &found.ref, &found.position.x)) || !found.ref)
    return std::nullopt;
  return found;
}

NavPathStatus NavMesh::FindPath(vec3 from, vec3 to, NavPath& path) const {
  path.Clear();
  // The start has to be on the mesh, while the target may be anywhere. The early returns below
  // give the status that Clear left.
  const std::optional<Point> start = Nearest(from);
  if (!start) return path.status;
  std::optional<Point> end = Nearest(to);
  const bool targetOnMesh = end.has_value();
  if (!end) end = NearestAnywhere(to);
  if (!end) return path.status;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus found = query_->findPath(start->ref, end->ref, &start->position.x, &end->position.x, &filter_,
                                          polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) return path.status;
  vec3 endPos = end->position;
  const bool reachesEnd = polys[polyCount - 1] == end->ref;
  // Past an island's shore the search stops on the polygon nearest to the target.
  if (!reachesEnd) query_->closestPointOnPoly(polys[polyCount - 1], &end->position.x, &endPos.x, nullptr);

  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&start->position.x, &endPos.x, polys, polyCount, corners, nullptr,
                                              nullptr, &cornerCount, kMaxCorners)) ||
      cornerCount == 0)
    return path.status;
  path.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  // A target off the mesh makes the path Partial even when the search reaches the polygon it was
  // snapped to.
  const bool partial = !targetOnMesh || !reachesEnd || dtStatusDetail(found, DT_PARTIAL_RESULT);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path.status;
}

NavMesh::Point NavMesh::MoveAlongSurface(const Point& from, vec3 to) const {
  constexpr int kMaxVisited = 16;
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  Point out = from;
  if (dtStatusFailed(query_->moveAlongSurface(from.ref, &from.position.x, &to.x, &filter_, &out.position.x, visited,
                                              &visitedCount, kMaxVisited)) ||
      visitedCount == 0)
    return from;
  out.ref = visited[visitedCount - 1];
  // Detour slides the point without following the ground's height, so the height is looked up
  // afterwards; if that fails, y stays as the slide left it.
  float h = out.position.y;
  if (dtStatusSucceed(query_->getPolyHeight(out.ref, &out.position.x, &h))) out.position.y = h;
  return out;
}

}  // namespace engine
