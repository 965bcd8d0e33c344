/*
 * Checks the JSON that DumpScenes builds from a live world. A scene text goes through the
 * fixture's loader, one more object is marked to survive loads, and the dump is compared entry by
 * entry. Parents come before their children, and references are expected back in the "@path" form
 * the scene file used.
 */
#include "platform/scene/scene_dump.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

using SceneDumpTest = SceneTest;

TEST_F(SceneDumpTest, ListsEveryObjectWithPoseComponentsAndFieldsAsPaths) {
  assets.Template("Unit", R"({"name": "Unit", "children": [{"name": "Body"}]})");
  ASSERT_EQ(LoadText(R"({"objects": [
    {"name": "A", "position": [1, 0, 0], "rotation": [0, 90, 0], "components": [
      {"type": "Probe", "enabled": false, "speed": 0.1, "partner": "@A/B#Probe", "target": "@template:Unit",
       "onDone": [{"target": "@A/B", "method": "SetActive", "arg": true}]}],
     "children": [{"name": "B", "active": false, "position": [0, 0, 2], "components": [{"type": "Probe", "label": "b"}]}]},
    {"name": "C"}]})"),
            std::vector<std::string>{});
  SceneObject& survivor = world().CreateObject("Survivor");
  scenes->MarkSurviveLoads(survivor);

  const Json dump = DumpScenes(world(), &scenes->Templates());
  EXPECT_EQ(dump["activeScene"], "T");
  const Json& objects = dump["objects"];
  ASSERT_EQ(objects.size(), 4u);
  // The survivors' scene came first, with the first scene that marked them.
  EXPECT_EQ(objects[0]["scene"], "Survivors");
  EXPECT_EQ(objects[1]["path"], "A");
  EXPECT_EQ(objects[2]["path"], "A/B");
  EXPECT_EQ(objects[3]["path"], "C");
  EXPECT_EQ(objects[3]["scene"], "T");
  EXPECT_EQ(objects[2]["active"], false);
  EXPECT_EQ(objects[2]["activeInHierarchy"], false);
  // B sits 2 along z inside A. A's quarter turn about y swings that to 2 along x, and A's own x of
  // 1 makes it 3.
  EXPECT_EQ(objects[2]["position"], Json::parse("[3.0, 0.0, 0.0]"));  // world: turned a quarter, then moved
  EXPECT_EQ(objects[2]["rotation"], Json::parse("[0.0, 90.0, 0.0]"));

  const Json& probe = objects[1]["components"][0];
  EXPECT_EQ(probe["type"], "Probe");
  EXPECT_EQ(probe["enabled"], false);
  // Compared as text: the float nearest 0.1, widened to double, would print as
  // 0.10000000149011612.
  EXPECT_EQ(probe["speed"].dump(), "0.1");
  EXPECT_EQ(probe["partner"], "@A/B#Probe");
  EXPECT_EQ(probe["target"], "@template:Unit");
  // The scene text never sets anchor, and an empty reference is expected as null.
  EXPECT_EQ(probe["anchor"], nullptr);
  EXPECT_EQ(probe["onDone"], Json::parse(R"([{"target": "@A/B", "method": "SetActive", "arg": true}])"));
  EXPECT_EQ(objects[1]["components"].size(), 1u);  // the Transform is the pose above
}

}  // namespace
}  // namespace engine::testing
