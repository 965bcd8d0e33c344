/*
 * Reads project.json from a temporary assets folder, applies it to an engine and checks where the
 * values end up. The first test follows valid settings into the layers, the tags, the clock and
 * the current settings object. The second gives faulty files to the reader alone and expects a
 * null result, with a fault that names both the file and the setting.
 */
#include "platform/scene/project_settings.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

TEST(ProjectSettingsTest, AppliesLayersTagsAndPhysicsStep) {
  TempAssets assets;
  // The position in the list is the layer number, so "product" is 2. The empty name keeps slot 1
  // unnamed without shifting the later ones, and it cannot be looked up: the answer is -1.
  assets.Write("project.json", R"({"layers": ["Default", "", "product"], "tags": ["MainCamera"],
    "physicsStep": 0.01, "gravity": [0, -20, 0], "firstScene": "Levels/One"})");
  std::vector<std::string> faults;
  auto settings = ReadProjectSettings(assets.Root(), faults);
  ASSERT_TRUE(settings) << faults.front();
  Engine engine;
  // Ownership moves into the call, so settings is null from here on and applied is the way to
  // reach the values.
  const ProjectSettings& applied = ApplyProjectSettings(engine, std::move(settings));
  EXPECT_EQ(ProjectSettings::Current(), &applied);
  EXPECT_EQ(engine.GetWorld().Layers().NameToLayer("product"), 2);
  EXPECT_EQ(engine.GetWorld().Layers().NameToLayer(""), -1);
  EXPECT_TRUE(engine.GetWorld().Layers().HasTag("Untagged"));  // always there: the default tag
  EXPECT_TRUE(engine.GetWorld().Layers().HasTag("MainCamera"));
  EXPECT_FLOAT_EQ(engine.GetClock().PhysicsStep(), 0.01f);
  EXPECT_EQ(applied.gravity, vec3(0, -20, 0));
  EXPECT_EQ(applied.firstScene, "Levels/One");
}

TEST(ProjectSettingsTest, FaultsNameTheFileAndTheSetting) {
  // The names L0 to L32 all differ, so their number is at fault and not a repeated name.
  const std::string many = [] {
    std::string s = "[";
    for (int i = 0; i < 33; ++i) s += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    return s + "]";
  }();
  struct Case {
    std::string text;
    std::string fragment;
  };
  for (const Case& c : {Case{R"({"layers": )" + many + R"(, "firstScene": "A"})", "layers: 33 names given"},
                        Case{R"({"layers": ["A", "A"], "firstScene": "A"})", "'A' is named twice"},
                        Case{R"({"physicsStep": 0, "firstScene": "A"})", "physicsStep: must be above 0"},
                        Case{R"({"physicsStep": "fast", "firstScene": "A"})", "physicsStep: expected a number"},
                        Case{R"({"layers": []})", "firstScene: missing"},
                        Case{R"({"ignoredCollisions": [{"a": "Default", "b": "Lava"}], "firstScene": "A"})",
                             "ignoredCollisions: no layer is named 'Lava'"},
                        Case{R"({"firstScene": "../A"})", "not a scene name inside the assets folder"},
                        Case{R"({"firstScene": "A", "fog": 1})", "unknown field 'fog'"},
                        Case{R"({"firstScene": "A",})", "malformed JSON"}}) {
    // A fresh folder for each case, so no project.json from an earlier one can be read.
    TempAssets assets;
    assets.Write("project.json", c.text);
    std::vector<std::string> faults;
    EXPECT_EQ(ReadProjectSettings(assets.Root(), faults), nullptr) << c.text;
    EXPECT_TRUE(AnyHas(faults, {"project.json", c.fragment})) << c.text << "\n" << ::testing::PrintToString(faults);
  }
  // A missing folder has to end as an ordinary fault too, with a null result.
  std::vector<std::string> faults;
  EXPECT_EQ(ReadProjectSettings("/nonexistent/assets", faults), nullptr);
  EXPECT_TRUE(AnyHas(faults, {"project.json: no such file"}));
}

}  // namespace
}  // namespace engine::testing
