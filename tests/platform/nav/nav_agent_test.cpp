/*
 * Drives NavAgent components over baked navigation meshes and checks where their transforms end
 * up. The fixture installs navigation in an engine and makes a NavSurface; a test then usually
 * calls Bake, places agents with Agent, gives them destinations and advances with Frames.
 * Positions are often checked during the walk as well as after it, since passing through a wall or
 * another agent would not show at the end. Tests that skip the bake, make it fail or remove the
 * surface check that agents are off the mesh and how much is logged.
 */
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_service.h"
#include "tests/platform/nav/nav_test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::BoxAt;
using testing::Ground;

// Distance on the ground plane: y is left out, so a height error has to be checked separately.
float Flat(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgentTest : public ::testing::Test {
 protected:
  // A 20 x 20 ground, with a wall across the middle (x from -6 to 6, z from -0.5 to 0.5).
  void Bake(std::vector<NavBox> walkable = {Ground(20, 20)},
            std::vector<NavBox> obstacles = {BoxAt({0, 1, 0}, {12, 2, 1})}) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(nav.BakeScene(world.ActiveScene(), surface, walkable, obstacles));
  }
  NavAgent& Agent(vec3 at, std::string name = "agent") {
    SceneObject& o = world.CreateObject(std::move(name));
    // The position is set before the component is added, so the agent can join the mesh at this
    // place without waiting for a frame.
    o.GetTransform().SetPosition(at);
    return o.AddComponent<NavAgent>();
  }
  vec3 Pos(const NavAgent& a) const { return a.GetTransform().Position(); }
  void Frames(int n) { engine.RunFrames(n); }

  // The members below are initialised in this order, and each depends on the engine or its world,
  // so engine must stay first.
  Engine engine;
  World& world = engine.GetWorld();
  NavigationService& nav = InstallNavigation(engine);
  NavSurface& surface = world.CreateObject("Navigation").AddComponent<NavSurface>();
};

TEST_F(NavAgentTest, WalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  a.stoppingDistance = 0.5f;
  ASSERT_TRUE(a.IsOnNavMesh());
  ASSERT_TRUE(a.SetDestination({0, 0, 5}));
  EXPECT_EQ(a.Destination(), vec3(0, 0, 5));
  // 15 seconds at 60 frames a second. The wall is checked on each frame, because the end position
  // alone would not show a walk through it.
  for (int i = 0; i < 60 * 15; ++i) {
    engine.Frame();
    const vec3 p = Pos(a);
    ASSERT_FALSE(std::abs(p.x) < 6 && std::abs(p.z) < 0.5f) << "walked through the wall at frame " << i;
  }
  // In 3D too: the mesh lies on the ground, not a cell above it.
  EXPECT_LE(glm::distance(Pos(a), {0, 0, 5}), 0.5f + 0.05f);
  EXPECT_GT(Flat(Pos(a), {0, 0, 5}), 0.2f) << "it should stop at its stopping distance, not walk on to the point";
  // Arriving does not drop the path, so HasPath alone does not tell that an agent is still
  // walking.
  EXPECT_TRUE(a.HasPath());
  EXPECT_LE(a.RemainingDistance(), 0.5f);
  EXPECT_NEAR(glm::length(a.Velocity()), 0.0f, 0.05f);
}

TEST_F(NavAgentTest, TheSameDestinationEveryFrameKeepsThePlan) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  int frames = 0;
  for (; frames < 60 * 15 && Flat(Pos(a), {0, 0, 5}) > 0.1f; ++frames) {
    // The destination is given again before each frame, so if repeating it made a new plan,
    // PlanCount would grow with the frames.
    a.SetDestination(vec3(0, 0, 5) + vec3(0.000001f, 0, 0));
    engine.Frame();
  }
  EXPECT_EQ(a.PlanCount(), 1);
  EXPECT_LT(frames, 60 * 15) << "never arrived";
  // A different point is a new plan; so is the same point once the path was reset.
  a.SetDestination({3, 0, 5});
  EXPECT_EQ(a.PlanCount(), 2);
  a.ResetPath();
  EXPECT_FALSE(a.HasPath());
  // With no path, the destination reads as the agent's own position.
  EXPECT_EQ(a.Destination(), Pos(a));
  a.SetDestination({3, 0, 5});
  EXPECT_EQ(a.PlanCount(), 3);
}

TEST_F(NavAgentTest, TurnsTowardItsWayAtItsAngularSpeed) {
  Bake({Ground(20, 20)}, {});
  NavAgent& a = Agent({0, 0, 0});
  // 90 degrees a second is 1.5 a frame, so two frames may turn it by 3 degrees at most. The 60
  // frames that follow bring the total to 62, room for 93 degrees, which is enough for the whole
  // turn.
  a.angularSpeed = 90;
  a.SetDestination({8, 0, 0});  // +X: a 90 degree turn from the initial forward, +Z
  engine.Frame();
  engine.Frame();
  const float yaw = a.GetTransform().EulerAngles().y;
  EXPECT_GT(yaw, 0.5f);
  EXPECT_LE(yaw, 2 * 90.0f / 60.0f + 0.01f);
  Frames(60);
  EXPECT_NEAR(a.GetTransform().EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(NavAgentTest, MoveKeepsToTheSurfaceAndDoesNotTurn) {
  Bake({Ground(10, 10)}, {});
  NavAgent& a = Agent({0, 0, 0});
  const quat before = a.GetTransform().Rotation();
  // The moves add up to 20 units in x and 50 in y, but the mesh stops the first near its edge and
  // the height is not taken. No frame runs before the position is read, so Move acts at once.
  for (int i = 0; i < 100; ++i) a.Move({0.2f, 0.5f, 0});
  const vec3 p = Pos(a);
  EXPECT_NEAR(p.x, 4.4f, 0.3f);  // the edge: 5 less the agent radius
  EXPECT_NEAR(p.y, 0.0f, 0.01f);
  EXPECT_EQ(a.GetTransform().Rotation(), before);
  // A frame must neither undo the moves nor apply them again.
  engine.Frame();
  EXPECT_NEAR(Pos(a).x, p.x, 0.01f);
}

// The mesh of a large ground is baked in tiles 12.8 wu wide (64 cells of 0.2) from its corner:
// on 160 x 160 the seams run at -3.2 and 9.6 among others, on 80 x 80 at -1.6 and 11.2.
TEST_F(NavAgentTest, WalksAcrossAndAlongTheTileSeamsOfALargeGround) {
  struct Walk {
    const char* name;
    float ground;
    vec3 from, step;
  };
  // Steps of 0.05 make walks of 50 units: the first goes from z = -5 to 45, over the seams at
  // -3.2, 9.6, 22.4 and 35.2. In the last, x equals z all the way, so it meets the tile corners at
  // -28.8, -16, -3.2 and 9.6.
  const Walk walks[] = {
      {"across seams", 160, {0, 0, -5}, {0, 0, 0.05f}},
      {"across seams off the middle", 160, {10, 0, -5}, {0, 0, 0.05f}},
      {"across seams the other way", 160, {-5, 0, 20}, {0.05f, 0, 0}},
      {"across seams backwards", 160, {30, 0, 12}, {0, 0, -0.05f}},
      {"across the seams of a smaller ground", 80, {0, 0, -15}, {0, 0, 0.05f}},
      {"along a seam", 160, {-60, 0, -3.2f}, {0.05f, 0, 0}},
      {"through the corners of tiles", 160, {-29, 0, -29}, {0.04f, 0, 0.04f}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    Engine e;
    NavigationService& service = InstallNavigation(e);
    NavSurface& s = e.GetWorld().CreateObject("Navigation").AddComponent<NavSurface>();
    s.agentRadius = 0.45f;
    ASSERT_TRUE(service.BakeScene(e.GetWorld().ActiveScene(), s, std::vector{Ground(w.ground, w.ground)}, {}));
    SceneObject& o = e.GetWorld().CreateObject("walker");
    o.GetTransform().SetPosition(w.from);
    NavAgent& a = o.AddComponent<NavAgent>();
    constexpr int kSteps = 1000;
    for (int i = 0; i < kSteps; ++i) {
      a.Move(w.step);
      e.Frame();
    }
    // The tolerance is for the whole walk, so even a small loss at each seam would add up and
    // show.
    EXPECT_NEAR(Flat(Pos(a), w.from + w.step * static_cast<float>(kSteps)), 0, 0.01f);
  }
  // Planned walks, corner to corner and edge to edge, through dozens of tiles.
  Bake({Ground(160, 160)}, {});
  // The longest trip, the diagonal, is about 212 units; 15 seconds at speed 20 allow 300, which
  // leaves room for starting and stopping.
  const std::pair<vec3, vec3> trips[] = {{{-75, 0, -75}, {75, 0, 75}}, {{0, 0, -5}, {0, 0, 70}}, {{75, 0, 0}, {-75, 0, 3.2f}}};
  for (const auto& [from, to] : trips) {
    NavAgent& a = Agent(from);
    a.speed = 20;
    a.acceleration = 100;
    ASSERT_TRUE(a.SetDestination(to));
    Frames(60 * 15);
    EXPECT_LT(Flat(Pos(a), to), 0.2f) << "from " << from.x << ", " << from.z;
    // Removed so that it does not stand in the way of the next trip's agent.
    world.Destroy(a.Owner());
  }
}

TEST_F(NavAgentTest, WarpPlacesAtOnceAndDropsThePath) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  a.SetDestination({0, 0, 5});
  Frames(10);
  ASSERT_TRUE(a.Warp({7, 0, 7}));
  EXPECT_NEAR(Flat(Pos(a), {7, 0, 7}), 0, 0.01f);
  EXPECT_FALSE(a.HasPath());
  // If the old path were still followed, these frames would carry the agent away from where it was
  // put.
  Frames(10);
  EXPECT_NEAR(Flat(Pos(a), {7, 0, 7}), 0, 0.01f);
  // Off the mesh: refused, and the agent stays where it was.
  EXPECT_FALSE(a.Warp({50, 0, 0}));
  EXPECT_NEAR(Flat(Pos(a), {7, 0, 7}), 0, 0.01f);
  EXPECT_TRUE(a.IsOnNavMesh());
}

TEST_F(NavAgentTest, CalculatePathFromTheAgent) {
  // The second ground spans x from 10 to 14 and the first ends at 5, so no walk joins them.
  Bake({Ground(10, 10), Ground(4, 4, {12, 0, 0})}, {});
  NavAgent& a = Agent({0, 0, 0});
  NavPath path;
  EXPECT_TRUE(a.CalculatePath({3, 0, 3}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u);
  // A partial path still counts as success; only the status tells it from a complete one.
  EXPECT_TRUE(a.CalculatePath({12, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  NavAgent& lost = Agent({40, 0, 0}, "lost");
  {
    LogCapture log;
    Log::SetEcho(false);
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.CalculatePath({0, 0, 0}, path));
    Log::SetEcho(true);
  }
  // A failed call also overwrites the result, so the corners of the earlier path do not linger.
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavAgentTest, TwoAgentsCrossingDoNotOverlap) {
  Bake({Ground(20, 20)}, {});
  NavAgent& a = Agent({-6, 0, 0.1f}, "a");
  NavAgent& b = Agent({6, 0, -0.1f}, "b");
  a.SetDestination({6, 0, 0});
  b.SetDestination({-6, 0, 0});
  float closest = 100;
  for (int i = 0; i < 60 * 8; ++i) {
    engine.Frame();
    // Keeps the smallest distance of the whole run, since an overlap in passing would be gone by
    // the last frame.
    closest = std::min(closest, Flat(Pos(a), Pos(b)));
  }
  EXPECT_GE(closest, (a.radius + b.radius) * 0.95f);
  EXPECT_LT(Flat(Pos(a), {6, 0, 0}), 0.3f);
  EXPECT_LT(Flat(Pos(b), {-6, 0, 0}), 0.3f);
}

// Packed this close, every agent has more neighbours than the crowd steers by, so its
// neighbour search narrows to the nearest; they must still keep apart.
TEST_F(NavAgentTest, APackedCrowdWalkingThroughItselfKeepsApart) {
  Bake({Ground(24, 24)}, {});
  std::vector<NavAgent*> agents;
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 24; ++i) {
      // Two blocks of 24, four columns by six rows, 1.2 units apart, on either side of x = 0. The
      // integer division picks the row: i = 5 is column 1 and row 1, so x is 7.2 times side and z
      // is -1.8.
      const vec3 at{side * (6 + static_cast<float>(i % 4) * 1.2f), 0, static_cast<float>(i / 4) * 1.2f - 3};
      agents.push_back(&Agent(at));
      // The goal is the mirrored place in the other block, which sends the two blocks through each
      // other.
      agents.back()->SetDestination({-at.x, 0, at.z});
    }
  float closest = 100;
  for (int f = 0; f < 60 * 6; ++f) {
    engine.Frame();
    // Compares each pair once: 48 agents make 1128 pairs a frame.
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j) closest = std::min(closest, Flat(Pos(*agents[i]), Pos(*agents[j])));
  }
  EXPECT_GE(closest, 2 * agents[0]->radius * 0.9f);
}

TEST_F(NavAgentTest, DisabledAgentHoldsItsPositionAndRestartsFromTheTransform) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  a.SetDestination({0, 0, 5});
  Frames(20);
  a.SetEnabled(false);
  const vec3 held = Pos(a);
  // Disabling takes the agent off the mesh at once, and in that state it refuses destinations.
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.SetDestination({5, 0, 5}));
  Frames(30);
  EXPECT_EQ(Pos(a), held);
  // Enabled again, it starts from wherever other code put the transform, with no path.
  a.GetTransform().SetPosition({-8, 0.3f, -8});
  a.SetEnabled(true);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_FALSE(a.HasPath());
  EXPECT_NEAR(Flat(Pos(a), {-8, 0, -8}), 0, 0.01f);
  // The transform was left at y = 0.3; enabling alone brings it down to the mesh, before a frame
  // has run.
  EXPECT_NEAR(Pos(a).y, 0, 0.01f);
  Frames(10);
  EXPECT_NEAR(Flat(Pos(a), {-8, 0, -8}), 0, 0.01f);
}

TEST_F(NavAgentTest, FollowsItsTransformWhenOtherCodeMovesIt) {
  Bake();
  NavAgent& a = Agent({-8, 0, -5});
  a.SetDestination({8, 0, -5});
  Frames(10);
  // The goal was set before this jump, so arriving shows that the agent kept it and walked on from
  // its new place.
  a.GetTransform().SetPosition({8, 0, 5});  // across the wall
  Frames(60 * 10);
  EXPECT_LT(Flat(Pos(a), {8, 0, -5}), 0.3f);
  EXPECT_TRUE(a.HasPath());
}

TEST_F(NavAgentTest, FieldChangesAreTakenAtOnce) {
  Bake({Ground(40, 40)}, {});
  NavAgent& a = Agent({-15, 0, 0});
  a.speed = 2;
  // High enough to reach speed 2 in about 0.02 s, so the velocities read below are the steady
  // ones.
  a.acceleration = 100;
  a.SetDestination({15, 0, 0});
  Frames(60);
  EXPECT_NEAR(glm::length(a.Velocity()), 2.0f, 0.1f);
  a.speed = 5;
  Frames(30);
  EXPECT_NEAR(glm::length(a.Velocity()), 5.0f, 0.1f);
  // A priority far outside 0..99 is held within it; the agent walks on.
  a.avoidancePriority = 1000;
  const float x = Pos(a).x;
  Frames(10);
  // Ten frames at speed 5 cover about 0.83 units.
  EXPECT_GT(Pos(a).x, x + 0.5f);
}

TEST_F(NavAgentTest, ZeroTimeScaleFreezesAgents) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  a.SetDestination({5, 0, -5});
  Frames(5);
  engine.GetClock().SetTimeScale(0);
  engine.Frame();
  // Read after the first frame at scale 0, so the comparison covers only frames that were frozen
  // throughout.
  const vec3 p = Pos(a);
  Frames(30);
  EXPECT_EQ(Pos(a), p);
}

TEST_F(NavAgentTest, SceneWithoutAMeshLeavesAgentsOffItWithOneLogLine) {
  Log::SetEcho(false);
  LogCapture log;
  NavAgent& a = Agent({0, 0, -5}, "a");
  NavAgent& b = Agent({1, 0, -5}, "b");
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.SetDestination({5, 0, 0}));
  a.Move({1, 0, 0});
  EXPECT_FALSE(a.Warp({2, 0, 0}));
  Frames(30);
  EXPECT_EQ(Pos(a), vec3(0, 0, -5));
  EXPECT_EQ(Pos(b), vec3(1, 0, -5));
  // Two agents, several refused calls and 30 frames make one error together: it is reported for
  // the scene, not for each agent or call.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "has no navigation mesh"), 1);
  // A bake later puts them on it.
  Bake();
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_TRUE(b.IsOnNavMesh());
  Log::SetEcho(true);
}

TEST_F(NavAgentTest, TheMeshGoesWithItsSurface) {
  Bake();
  NavAgent& a = Agent({0, 0, -5});
  a.SetDestination({0, 0, 5});
  LogCapture log;
  Log::SetEcho(false);
  world.Destroy(surface.Owner());
  Frames(2);
  Log::SetEcho(true);
  EXPECT_EQ(nav.MeshOf(world.ActiveScene()), nullptr);
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.HasPath());
  // Losing the mesh along with its surface is an ordinary end and logs no error.
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(NavAgentTest, AFailedBakeLeavesNoMeshAndSaysWhy) {
  LogCapture log;
  Log::SetEcho(false);
  surface.cellSize = 0;
  std::vector<NavBox> ground{Ground(10, 10)};
  EXPECT_FALSE(nav.BakeScene(world.ActiveScene(), surface, ground, {}));
  NavAgent& a = Agent({0, 0, 0});
  Log::SetEcho(true);
  EXPECT_FALSE(a.IsOnNavMesh());
  // Still one error after an agent was added: the failed bake has already reported the missing
  // mesh for this scene.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("scene 'Untitled' has no navigation mesh: cellSize is 0"), std::string::npos);
}

TEST_F(NavAgentTest, TheLessImportantAgentGivesWay) {
  Bake({Ground(20, 20)}, {});
  NavAgent& important = Agent({-6, 0, 0}, "important");
  NavAgent& minor = Agent({6, 0, 0}, "minor");
  // A lower number means more important, so 0 holds its line and 99 gives way.
  important.avoidancePriority = 0;
  minor.avoidancePriority = 99;
  important.SetDestination({6, 0, 0});
  minor.SetDestination({-6, 0, 0});
  float importantSwerve = 0, minorSwerve = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    engine.Frame();
    // Both walk along z = 0, so the largest distance from it is how far an agent swerved.
    importantSwerve = std::max(importantSwerve, std::abs(Pos(important).z));
    minorSwerve = std::max(minorSwerve, std::abs(Pos(minor).z));
  }
  EXPECT_GT(minorSwerve, 2 * importantSwerve) << minorSwerve << " against " << importantSwerve;
  // To pass without touching, the two must together have made room for both radii; 0.05 is the
  // allowance.
  EXPECT_GE(importantSwerve + minorSwerve, important.radius + minor.radius - 0.05f);
}

TEST_F(NavAgentTest, EachSceneHasItsOwnMesh) {
  Bake();
  Scene& other = world.CreateScene("Other");
  Log::SetEcho(false);
  LogCapture log;
  SceneObject& o = world.CreateObjectIn(other, "stranger", nullptr, true);
  o.GetTransform().SetPosition({0, 0, -5});
  NavAgent& stranger = o.AddComponent<NavAgent>();
  Log::SetEcho(true);
  EXPECT_FALSE(stranger.IsOnNavMesh());
  EXPECT_EQ(log.Count(LogLevel::Error, "scene 'Other' has no navigation mesh"), 1);
  // The same position is on the mesh in the active scene, so it is the scene and not the place
  // that kept the stranger off.
  EXPECT_TRUE(Agent({0, 0, -5}).IsOnNavMesh());
  NavPath path;
  EXPECT_FALSE(nav.CalculatePath(other, {0, 0, -5}, {0, 0, 5}, path));
  EXPECT_TRUE(nav.CalculatePath(world.ActiveScene(), {0, 0, -5}, {0, 0, 5}, path));
}

TEST_F(NavAgentTest, CrowdSlotsFreeWhenAgentsGoAndAFullCrowdSaysSo) {
  surface.maxAgents = 2;
  Bake();
  NavAgent& first = Agent({-3, 0, -5}, "first");
  Agent({3, 0, -5}, "second");
  first.SetDestination({0, 0, 5});
  Frames(5);
  // Both slots are taken here. Once first is destroyed and a frame has run, third can have its
  // slot, and fourth finds the crowd full again.
  world.Destroy(first.Owner());
  Frames(1);
  EXPECT_TRUE(Agent({0, 0, -7}, "third").IsOnNavMesh());
  LogCapture log;
  Log::SetEcho(false);
  NavAgent& fourth = Agent({0, 0, -8}, "fourth");
  Log::SetEcho(true);
  EXPECT_FALSE(fourth.IsOnNavMesh());
  EXPECT_EQ(log.Count(LogLevel::Error, "NavSurface's maxAgents (2)"), 1);
}

}  // namespace
}  // namespace engine
