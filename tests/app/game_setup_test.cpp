/*
 * Checks how an engine is made ready for play: settings folder and input script by SetUpPlay,
 * project data by SetUpGame, and physics taken from that project data. Refusals come back as text
 * in a list the caller passes in, so the tests look at that list as well as at the engine.
 */
#include "app/game_setup.h"

#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/store/settings_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game_app {
namespace {

TEST(SetUpPlay, WiresTheDataFolderAndTheInputScript) {
  engine::TempFolder folder;
  const auto script = folder.Path() / "input.json";
  // The stream is a temporary and closes at the end of the statement, so the script is completely
  // on disk before SetUpPlay reads it.
  std::ofstream(script) << R"([{"t": 0.05, "key": "W", "down": true}])";
  CommandLine options;
  options.dataDir = folder.Path().string();
  options.input = script.string();

  engine::Engine engine;
  std::vector<std::string> errors;
  ASSERT_TRUE(SetUpPlay(engine, options, errors));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / engine::SettingsStore::kFileName));
  // At 60 frames a second the key is due at 0.05 s, or 3 frames. Two frames (0.033 s) are too
  // early and four (0.067 s) are past it, so the test does not depend on which side of the exact
  // moment frame 3 falls.
  engine.RunFrames(2);
  EXPECT_FALSE(engine::Input::KeyHeld("W"));
  engine.RunFrames(2);
  EXPECT_TRUE(engine::Input::KeyHeld("W"));
}

TEST(SetUpPlay, AnInputScriptThatCannotBeReadIsRefused) {
  CommandLine options;
  options.input = "/nonexistent/input.json";
  engine::Engine engine;
  std::vector<std::string> errors;
  EXPECT_FALSE(SetUpPlay(engine, options, errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("/nonexistent/input.json"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game_app

namespace game_app {
namespace {

TEST(SetUpGame, PhysicsTakesTheProjectsGravityAndLayerCollisions) {
  engine::Engine engine;
  std::vector<std::string> faults;
  SetUpGame(engine, AssetsFolder(std::nullopt), faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  // Comes after SetUpGame because it builds the physics from the project that call has loaded.
  InstallPhysicsFromProject(engine);
  const auto* physics = engine.FindService<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->Gravity(), engine::vec3(0, -9.81f, 0));
  const int triggers = engine.GetWorld().Layers().NameToLayer("Triggers");
  EXPECT_FALSE(physics->LayersCollide(triggers, triggers));
  EXPECT_TRUE(physics->LayersCollide(triggers, 0));
  // Flying products touch nothing; settling ones lie on the ground without tripping units.
  const engine::LayerTable& layers = engine.GetWorld().Layers();
  const int product = layers.NameToLayer("product"), floor = layers.NameToLayer("product_floor");
  for (const char* other : {"product", "product_floor", "Units", "Triggers"})
    EXPECT_FALSE(physics->LayersCollide(product, layers.NameToLayer(other))) << other;
  EXPECT_FALSE(physics->LayersCollide(floor, layers.NameToLayer("Units")));
  EXPECT_TRUE(physics->LayersCollide(floor, layers.NameToLayer("Ground")));
  // Settled products do collide with one another, unlike flying ones, whose layer ignores itself.
  EXPECT_TRUE(physics->LayersCollide(floor, floor));
}

}  // namespace
}  // namespace game_app
