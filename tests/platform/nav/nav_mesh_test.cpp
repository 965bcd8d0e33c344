/*
 * Bakes meshes directly from boxes, with no engine or scene, and checks the paths found on them
 * and the errors of bakes that fail. The path tests get a mesh from BakeOrFail and call FindPath,
 * which returns a status and fills the corners. The bad-input test calls NavMesh::Bake itself,
 * because there a missing mesh is the expected result and the error text is what counts.
 */
#include "platform/nav/nav_mesh.h"
#include "tests/platform/nav/nav_test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using testing::BoxAt;
using testing::Ground;

// Puts the bake's own error text into the test failure if there is no mesh, and passes ownership
// of the mesh to the caller.
std::unique_ptr<NavMesh> BakeOrFail(std::vector<NavBox> walkable, std::vector<NavBox> obstacles = {},
                                    NavBuildSettings settings = {}) {
  NavBakeResult r = NavMesh::Bake(settings, walkable, obstacles);
  EXPECT_TRUE(r.mesh) << r.error;
  return std::move(r.mesh);
}

TEST(NavMeshPath, StraightPathHasTwoCornersFromTheStart) {
  auto mesh = BakeOrFail({Ground(20, 20)});
  NavPath path;
  EXPECT_EQ(mesh->FindPath({-5, 0, -5}, {5, 0, 5}, path), NavPathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.corners[0].x, -5, 0.01);
  EXPECT_NEAR(path.corners[0].z, -5, 0.01);
  EXPECT_NEAR(path.corners[1].x, 5, 0.01);
  EXPECT_NEAR(path.corners[1].z, 5, 0.01);
}

TEST(NavMeshPath, GoesAroundAnObstacleKeepingTheAgentRadius) {
  // A wall across the middle, open at both ends.
  auto mesh = BakeOrFail({Ground(20, 20)}, {BoxAt({0, 1, 0}, {12, 2, 1})});
  NavPath path;
  EXPECT_EQ(mesh->FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
  ASSERT_GT(path.corners.size(), 2u);
  // Straight through the wall would be 10 units, while even the tightest way round its end at x =
  // 6 is 16, so a length near 10 means a cut through it.
  EXPECT_GT(path.Length(), 10.0f + 2.0f);
  for (const vec3& c : path.corners) {
    // The wall's half extents, 6 and 0.5, widened by 0.45 on each side for the agent's body.
    const bool insideWall = std::abs(c.x) < 6 + 0.45f && std::abs(c.z) < 0.5f + 0.45f;
    EXPECT_FALSE(insideWall) << c.x << ", " << c.z;
  }
}

TEST(NavMeshPath, UnreachableIslandGivesAPartialPathToTheNearestShore) {
  // The island starts at x = 10, five units beyond the edge of the main ground.
  auto mesh = BakeOrFail({Ground(10, 10), Ground(4, 4, {12, 0, 0})});
  NavPath path;
  EXPECT_EQ(mesh->FindPath({0, 0, 0}, {12, 0, 0}, path), NavPathStatus::Partial);
  ASSERT_GE(path.corners.size(), 2u);
  // The main ground ends at x = 5, less the agent radius rounded up to whole cells.
  EXPECT_NEAR(path.corners.back().x, 4.4f, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 0.0f, 0.3f);
}

TEST(NavMeshPath, TargetOffTheMeshGivesAPartialPath) {
  auto mesh = BakeOrFail({Ground(10, 10)});
  NavPath path;
  EXPECT_EQ(mesh->FindPath({0, 0, 0}, {30, 0, 0}, path), NavPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().x, 4.4f, 0.3f);
  // High above the ground is off the mesh too.
  EXPECT_EQ(mesh->FindPath({0, 0, 0}, {2, 10, 0}, path), NavPathStatus::Partial);
}

TEST(NavMeshPath, StartOffTheMeshIsInvalidAndEmpty) {
  auto mesh = BakeOrFail({Ground(10, 10)});
  NavPath path;
  // A stale corner, so that the empty result below shows FindPath clearing what the caller passed
  // in.
  path.corners = {{1, 2, 3}};
  EXPECT_EQ(mesh->FindPath({30, 0, 0}, {0, 0, 0}, path), NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshBake, ObstacleAboveHeadroomDoesNotBlockButOneAtFootHeightDoes) {
  // A beam 3 units up is above an agent of height 2; the same beam at the ground is a wall
  // across the whole corridor.
  auto high = BakeOrFail({Ground(4, 20)}, {BoxAt({0, 3.5f, 0}, {4, 1, 1})});
  auto low = BakeOrFail({Ground(4, 20)}, {BoxAt({0, 0.5f, 0}, {4, 1, 1})});
  NavPath path;
  EXPECT_EQ(high->FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
  EXPECT_EQ(low->FindPath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Partial);
}

TEST(NavMeshBake, RotatedAndMirroredBoxesStillGiveGround) {
  NavBox turned = Ground(10, 10);
  turned.toWorld = glm::rotate(turned.toWorld, glm::radians(30.0f), glm::vec3(0, 1, 0));
  NavBox mirrored = Ground(10, 10);
  // A negative scale reverses the winding of the box's faces; its top must still count as facing
  // up.
  mirrored.toWorld = glm::scale(mirrored.toWorld, glm::vec3(-1, 1, 1));
  for (const NavBox& box : {turned, mirrored}) {
    auto mesh = BakeOrFail({box});
    NavPath path;
    EXPECT_EQ(mesh->FindPath({-2, 0, 0}, {2, 0, 0}, path), NavPathStatus::Complete);
  }
}

TEST(NavMeshBake, BadInputIsAClearError) {
  NavBox steep = Ground(10, 10);
  steep.toWorld = glm::rotate(steep.toWorld, glm::radians(60.0f), glm::vec3(1, 0, 0));
  NavBuildSettings zeroCell;
  zeroCell.cellSize = 0;
  NavBuildSettings flat;
  flat.maxSlope = 90;
  NavBuildSettings tiny;
  // On the 100 x 100 ground below, this would be 100,000 cells a side, or ten billion in all.
  tiny.cellSize = 0.001f;
  struct Case {
    const char* name;
    NavBuildSettings settings;
    std::vector<NavBox> walkable;
    const char* says;
  } cases[] = {
      {"cell size 0", zeroCell, {Ground(10, 10)}, "cellSize is 0 but must be above 0"},
      {"slope 90", flat, {Ground(10, 10)}, "maxSlope"},
      {"no boxes", {}, {}, "no walkable boxes"},
      {"grid too large", tiny, {Ground(100, 100)}, "raise cellSize"},
      {"ground far apart", {}, {Ground(10, 10), Ground(1, 1, {1e30f, 0, 0})}, "raise cellSize"},
      {"ground at the float limit", {}, {Ground(10, 10), Ground(1, 1, {0, 0, -3e38f})}, "raise cellSize"},
      {"only steep ground", {}, {steep}, "no walkable ground"},
  };
  // The two far-apart cases stretch the bounds to 1e30 and 3e38, so the size check has to hold for
  // spans that no integer cell count can take. They must end in the same error as a grid that is
  // merely too large.
  for (const Case& c : cases) {
    NavBakeResult r = NavMesh::Bake(c.settings, c.walkable, {});
    EXPECT_FALSE(r.mesh) << c.name;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
  }
}

}  // namespace
}  // namespace engine
