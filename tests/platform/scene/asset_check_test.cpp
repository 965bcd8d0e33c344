#include "platform/scene/asset_check.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

class Paint final : public Asset {
  ENGINE_OBJECT(Paint, Asset)
};

using AssetCheckTest = SceneTest;

// Each broken file is reported once, at its own file, even when scenes refer to it; files
// in subfolders count; good files add nothing.
TEST_F(AssetCheckTest, ListsTheFaultsOfEveryFileOnce) {
  engine.FindService<AssetLibrary>()->AddKind("material", "materials", [](const Json& file, ReadContext& ctx) {
    if (!file.contains("color")) ctx.Fault("\"color\" is missing");
    return std::make_unique<Paint>();
  });
  assets.Write("materials/Good.json", R"({"color": [1, 0, 0]})");
  assets.Write("materials/Dull.json", "{}");
  assets.Template("Ok", R"({"name": "Ok"})");
  assets.Template("Units/Broken", R"({"name": "Broken", "layer": "Sky"})");
  assets.Scene("A", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "anything": "@material:Good",
    "target": "@template:Units/Broken"}]}]})");
  assets.Scene("Levels/B", R"({"objects": [{"name": "Q", "components": [{"type": "Probe", "count": true}]}]})");

  const AssetCheckResult result = CheckSceneFiles(*scenes, "Lobby");
  EXPECT_EQ(result.filesChecked, 6);
  const auto& f = result.faults;
  EXPECT_TRUE(AnyHas(f, {"templates/Units/Broken.json: object 'Broken': layer: no layer is named 'Sky'"}));
  EXPECT_TRUE(AnyHas(f, {"materials/Dull.json", "\"color\" is missing"}));
  EXPECT_TRUE(AnyHas(f, {"scenes/A.json: object 'P': Probe.target", "template 'Units/Broken' has faults"}));
  EXPECT_TRUE(AnyHas(f, {"scenes/Levels/B.json: object 'Q': Probe.count", "expected a whole number"}));
  EXPECT_TRUE(AnyHas(f, {"project.json: firstScene: no scene named 'Lobby'"}));
  EXPECT_EQ(f.size(), 5u) << ::testing::PrintToString(f);
  EXPECT_TRUE(Events().empty());  // checking creates nothing
  EXPECT_EQ(world().ActiveScene().Name(), "Untitled");
}

}  // namespace
}  // namespace engine::testing
