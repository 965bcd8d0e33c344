/*
 * Loads a scene from JSON and checks that its navigation mesh is baked from its colliders in time
 * for the agent it contains. Navigation and the scene bakes are installed before LoadSceneNow, so
 * that the load itself triggers the bake. The result is checked twice: through the path the agent
 * finds, and through the boxes that CollectNavGeometry returns for the loaded scene.
 */
#include "platform/nav/scene_bake.h"

#include "app/game_setup.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_service.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

// A 20 x 20 ground with a wall across the middle that leaves a gap at x > 6, and an agent.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Nav", "components": [{"type": "NavSurface", "walkableLayers": ["Ground"], "obstacleLayers": ["Units"]}]},
  {"name": "Ground", "layer": "Ground", "components": [{"type": "BoxCollider", "size": [20, 1, 20], "center": [0, -0.5, 0]}]},
  {"name": "Wall", "layer": "Units", "position": [-3, 1, 0], "components": [{"type": "BoxCollider", "size": [18, 2, 1]}]},
  {"name": "Hidden", "active": true, "children": [
    {"name": "Off", "active": false, "layer": "Units", "position": [8, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}]},
  {"name": "Sensor", "layer": "Units", "position": [8, 1, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]},
  {"name": "Walker", "position": [0, 0, -6], "components": [{"type": "NavAgent"}]}
]})";

TEST(SceneNavBake, ALoadedSceneBakesFromItsCollidersBeforeItsObjectsAreCreated) {
  TempAssets assets;
  assets.Scene("Level", kLevel);
  Engine engine;
  std::vector<std::string> faults;
  const game_app::GameServices game = game_app::SetUpGame(engine, assets.Root(), faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  InstallNavigation(engine);
  InstallSceneNavBakes(engine);
  ASSERT_TRUE(game.scenes->LoadSceneNow("Level"));

  NavAgent* agent = engine.GetWorld().Find("Walker")->GetComponent<NavAgent>();
  // No frame has run since the load, so the mesh must have been there when the agent was created.
  ASSERT_TRUE(agent->IsOnNavMesh());
  NavPath path;
  ASSERT_TRUE(agent->CalculatePath({0, 0, 6}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);  // around the wall, through the gap
  bool throughGap = false;
  // The wall spans x from -12 to 6, past the ground's left edge, so the only way is between 6 and
  // 10. The inactive box spans just that gap: had it been baked, the path could not be complete.
  for (vec3 c : path.corners) throughGap = throughGap || c.x > 5.5f;
  EXPECT_TRUE(throughGap);

  const SceneNavGeometry geometry =
      CollectNavGeometry(engine.GetWorld().ActiveScene(), *engine.GetWorld().Find("Nav")->GetComponent<NavSurface>());
  EXPECT_EQ(geometry.walkable.size(), 1u);
  EXPECT_EQ(geometry.obstacles.size(), 1u);  // the switched-off wall and the trigger are left out
}

}  // namespace
}  // namespace engine::testing
