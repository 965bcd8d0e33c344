// Recast side of the navigation mesh: boxes -> heightfield -> regions -> polygons -> Detour tiles.

#include "platform/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Past this many cells a bake would take seconds and hundreds of megabytes: a cell size typo.
constexpr long kMaxGridCells = 4096L * 4096L;
constexpr unsigned short kWalkableFlag = 1;
// Cells along a tile's side: small tiles keep the region pass cheap on large open ground.
constexpr int kTileCells = 64;
constexpr int kMaxBakeThreads = 8;

struct Corners {
  std::array<vec3, 8> p;
};

Corners WorldCorners(const NavBox& box) {
  Corners c;
  const vec3 h = glm::abs(box.size) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const vec3 local = box.center + vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    c.p[i] = vec3(box.toWorld * glm::vec4(local, 1.0f));
  }
  return c;
}

struct TriangleSoup {
  std::vector<float> verts;
  std::vector<int> tris;
};

// The twelve faces of a box, each wound so that Recast's normal (cross(b - a, c - a)) points out
// of the box: Recast decides walkability from that normal, and a mirrored matrix would flip it.
void AddBox(const NavBox& box, TriangleSoup& soup) {
  const Corners c = WorldCorners(box);
  const int base = static_cast<int>(soup.verts.size() / 3);
  vec3 middle{0, 0, 0};
  for (const vec3& p : c.p) {
    soup.verts.insert(soup.verts.end(), {p.x, p.y, p.z});
    middle += p / 8.0f;
  }
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      const vec3 a = c.p[t[0]], b = c.p[t[1]], d = c.p[t[2]];
      const vec3 normal = glm::cross(b - a, d - a);
      const bool outward = glm::dot(normal, (a + b + d) / 3.0f - middle) >= 0;
      soup.tris.insert(soup.tris.end(), {base + t[0], base + (outward ? t[1] : t[2]), base + (outward ? t[2] : t[1])});
    }
  }
}

// A box standing upright (turned about the vertical axis at most; the common ground and floor
// box) is a solid column in every cell whose centre it covers, so it goes straight into the
// heightfield: an order of magnitude faster than rasterizing its big faces.
bool IsUpright(const NavBox& box) {
  const glm::mat4& m = box.toWorld;
  const float up = glm::length(vec3(m[1]));
  const float tolerance = 1e-5f * (up + glm::length(vec3(m[0])) + glm::length(vec3(m[2])));
  return std::abs(m[0].y) <= tolerance && std::abs(m[2].y) <= tolerance && std::abs(m[1].x) <= tolerance &&
         std::abs(m[1].z) <= tolerance && up > 0;
}

void AddUprightBox(rcContext& ctx, const NavBox& box, const rcConfig& cfg, rcHeightfield& hf) {
  const Corners c = WorldCorners(box);
  vec3 lo = c.p[0], hi = c.p[0];
  for (const vec3& p : c.p) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::mat4 toLocal = glm::inverse(box.toWorld);
  const vec3 half = glm::abs(box.size) * 0.5f;
  // Span heights round as Recast's own rasterizer rounds them: bottom down, top up.
  const int bottom = std::clamp(static_cast<int>(std::floor((lo.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
  const int top = std::clamp(static_cast<int>(std::ceil((hi.y - cfg.bmin[1]) / cfg.ch)), bottom + 1, RC_SPAN_MAX_HEIGHT);
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - cfg.bmin[0]) / cfg.cs)));
  const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi.x - cfg.bmin[0]) / cfg.cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - cfg.bmin[2]) / cfg.cs)));
  const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi.z - cfg.bmin[2]) / cfg.cs)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec4 world(cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs, lo.y,
                            cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs, 1.0f);
      const vec3 local = vec3(toLocal * world) - box.center;
      if (std::abs(local.x) > half.x || std::abs(local.z) > half.z) continue;
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(bottom), static_cast<unsigned short>(top),
                RC_WALKABLE_AREA, cfg.walkableClimb);
    }
  }
}

// Footprint of an obstacle seen from above: the convex hull of its corners (monotone chain),
// counter-clockwise in x-z, as rcMarkConvexPolyArea wants a convex polygon.
std::vector<float> Footprint(const Corners& c) {
  std::vector<vec2> pts;
  for (const vec3& p : c.p) pts.push_back({p.x, p.z});
  std::sort(pts.begin(), pts.end(), [](vec2 a, vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](vec2 o, vec2 a, vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  for (vec2 p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
  return out;
}

std::string CheckSettings(const NavBuildSettings& s) {
  auto bad = [](const char* name, float v, const char* limit) {
    return fmt::format("{} is {} but must be {}", name, v, limit);
  };
  if (!(s.cellSize > 0)) return bad("cellSize", s.cellSize, "above 0");
  if (!(s.cellHeight > 0)) return bad("cellHeight", s.cellHeight, "above 0");
  if (!(s.agentHeight > 0)) return bad("agentHeight", s.agentHeight, "above 0");
  if (!(s.agentRadius >= 0)) return bad("agentRadius", s.agentRadius, "0 or more");
  if (!(s.maxClimb >= 0)) return bad("maxClimb", s.maxClimb, "0 or more");
  if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return bad("maxSlope", s.maxSlope, "from 0 up to (not including) 90");
  return {};
}

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

}  // namespace

namespace {

struct TileData {
  unsigned char* data = nullptr;  // Detour tile, or none for a tile without walkable ground
  int size = 0;
  std::string error;
};

struct BakeInput {
  const NavBuildSettings& settings;
  std::span<const NavBox> walkable;
  std::span<const NavBox> obstacles;
  const TriangleSoup& soup;  // the walkable boxes that are not upright
  float lift;
};

// Where tile `index` starts along one axis. Detour places each vertex at its tile's start plus
// its cell index times the cell size, in float. Stepping the starts by that same float product
// puts the last vertex column of a tile exactly on the first column of the next; starts
// computed any other way miss it by a few millionths, and an agent stepping onto the seam lands
// in a sliver that neither tile's polygons hold, and moves no further.
float TileStart(float origin, int index, int tileCells, float cellSize) {
  const float step = static_cast<float>(tileCells) * cellSize;
  float start = origin;
  for (int i = 0; i < index; ++i) start += step;
  return start;
}

// One tile: its cells plus a border wide enough that regions, erosion and contours agree with
// the neighbouring tiles along the seam.
TileData BuildTile(const BakeInput& in, const rcConfig& base, int tx, int tz) {
  TileData out;
  auto fail = [&](std::string text) {
    out.error = std::move(text);
    return std::move(out);
  };
  rcConfig cfg = base;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  const float startX = TileStart(base.bmin[0], tx, cfg.tileSize, cfg.cs);
  const float startZ = TileStart(base.bmin[2], tz, cfg.tileSize, cfg.cs);
  cfg.bmin[0] = startX - pad;
  cfg.bmin[2] = startZ - pad;
  cfg.bmax[0] = TileStart(base.bmin[0], tx + 1, cfg.tileSize, cfg.cs) + pad;
  cfg.bmax[2] = TileStart(base.bmin[2], tz + 1, cfg.tileSize, cfg.cs) + pad;
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.tileSize + 2 * cfg.borderSize;

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the heightfield");
  for (const NavBox& b : in.walkable)
    if (IsUpright(b)) AddUprightBox(ctx, b, cfg, *solid);
  const int nv = static_cast<int>(in.soup.verts.size() / 3);
  const int nt = static_cast<int>(in.soup.tris.size() / 3);
  if (nt > 0) {
    std::vector<unsigned char> areas(nt, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.soup.verts.data(), nv, in.soup.tris.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, in.soup.verts.data(), nv, in.soup.tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
      return fail("rasterizing the walkable boxes failed");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("building the compact heightfield failed");
  solid.reset();
  if (chf->spanCount == 0) return out;
  // Obstacles are cut out before the erosion, so that agents keep their radius from them too.
  // The volume reaches a step below the obstacle so that the ground it stands on goes with it.
  for (const NavBox& b : in.obstacles) {
    const Corners c = WorldCorners(b);
    float lo = c.p[0].y, hi = c.p[0].y;
    for (const vec3& p : c.p) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    const std::vector<float> foot = Footprint(c);
    if (foot.size() < 9) continue;  // a box with no extent seen from above covers nothing
    rcMarkConvexPolyArea(&ctx, foot.data(), static_cast<int>(foot.size() / 3), lo - in.settings.maxClimb - cfg.ch,
                         hi, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area failed");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field failed");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("building contours failed");
  if (contours->nconts == 0) return out;
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return fail("building polygons failed");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("building the detail mesh failed");
  if (poly->npolys == 0) return out;
  if (poly->nverts >= 0xffff) return fail(fmt::format("a tile has {} vertices, more than a tile holds", poly->nverts));

  for (int i = 0; i < detail->nverts; ++i) detail->verts[3 * i + 1] -= in.lift;
  for (int i = 0; i < poly->npolys; ++i) {
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkableFlag;
  }
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = in.settings.agentHeight;
  params.walkableRadius = in.settings.agentRadius;
  params.walkableClimb = in.settings.maxClimb;
  params.tileX = tx;
  params.tileY = tz;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  // The polygons' cells count from the tile's start; the padded grid's corner plus the pad
  // rounds to a slightly different float.
  params.bmin[0] = startX;
  params.bmin[2] = startZ;
  params.bmin[1] -= in.lift;
  params.bmax[1] -= in.lift;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("packing a Detour tile failed");
  return out;
}

int Log2Ceil(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

}  // namespace

NavBakeResult NavMesh::Bake(const NavBuildSettings& settings, std::span<const NavBox> walkable,
                            std::span<const NavBox> obstacles) {
  NavBakeResult result;
  auto fail = [&](std::string text) {
    result.error = std::move(text);
    return std::move(result);
  };
  if (std::string bad = CheckSettings(settings); !bad.empty()) return fail(bad);
  if (walkable.empty()) return fail("no walkable boxes were given");

  TriangleSoup soup;
  vec3 boundsLo(std::numeric_limits<float>::max()), boundsHi(-std::numeric_limits<float>::max());
  for (const NavBox& b : walkable) {
    for (const vec3& p : WorldCorners(b).p) boundsLo = glm::min(boundsLo, p), boundsHi = glm::max(boundsHi, p);
    if (!IsUpright(b)) AddBox(b, soup);
  }

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.tileSize = kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  rcVcopy(cfg.bmin, &boundsLo.x);
  rcVcopy(cfg.bmax, &boundsHi.x);
  // Recast rounds span tops up to the next cell, so ground at a whole number of cells would sit
  // a full cell high. Starting the grid half a cell off puts such ground half a cell high, and
  // the mesh is lowered by that half cell: flat ground comes out exact, any other within half a
  // cell.
  const float lift = 0.5f * cfg.ch;
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - lift;
  cfg.bmax[1] += settings.agentHeight;
  // Counted in doubles first: Recast's int counts overflow when a walkable collider is far off.
  const double cellsX = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
  const double cellsZ = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
  if (!(cellsX * cellsZ <= static_cast<double>(kMaxGridCells)))
    return fail(fmt::format("the ground needs a grid of {} x {} cells, more than {}; raise cellSize", cellsX, cellsZ,
                            kMaxGridCells));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  const int tilesX = (cfg.width + kTileCells - 1) / kTileCells;
  const int tilesZ = (cfg.height + kTileCells - 1) / kTileCells;
  // Polygon references have 22 bits for the tile and the polygon within it.
  const int tileBits = Log2Ceil(tilesX * tilesZ);
  if (tileBits > 14) return fail(fmt::format("the ground needs {} x {} tiles; raise cellSize", tilesX, tilesZ));

  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = static_cast<float>(kTileCells) * cfg.cs;
  meshParams.tileHeight = static_cast<float>(kTileCells) * cfg.cs;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (22 - tileBits);
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) return fail("Detour refused the mesh parameters");

  // Tiles are independent: they bake on a few threads and join the mesh in order, so the
  // result does not depend on the thread count.
  const BakeInput input{settings, walkable, obstacles, soup, lift};
  const int tileCount = tilesX * tilesZ;
  std::vector<TileData> tiles(tileCount);
  std::atomic<int> nextTile{0};
  auto work = [&] {
    for (int i = nextTile++; i < tileCount; i = nextTile++) tiles[i] = BuildTile(input, cfg, i % tilesX, i / tilesX);
  };
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(kMaxBakeThreads, tileCount));
  {
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
  }
  int polys = 0;
  std::string error;
  for (int i = 0; i < tileCount; ++i) {
    TileData& tile = tiles[i];
    if (error.empty() && !tile.error.empty()) error = fmt::format("tile ({}, {}): {}", i % tilesX, i / tilesX, tile.error);
    if (!tile.data) continue;
    if (!error.empty() || dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      if (error.empty()) error = "Detour refused a tile";
      continue;
    }
    polys += reinterpret_cast<const dtMeshHeader*>(tile.data)->polyCount;
  }
  if (!error.empty()) return fail(error);
  if (polys == 0) return fail("no walkable ground is left (too steep, too low, or narrower than the agent)");
  result.mesh.reset(new NavMesh(settings, mesh.release(), vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
                                vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2])));
  return result;
}

}  // namespace engine
