#include "platform/scene/asset_check.h"
#include "tests/platform/scene/scene_fixture.h"
#include "tests/support/temp_folder.h"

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

// A kind stored in its own format is walked by its extension, and only its files are read.
TEST_F(AssetCheckTest, ChecksTheFilesOfAKindByItsExtension) {
  engine.FindService<AssetLibrary>()->AddFileKind(
      "model", "models", ".gltf", [](const std::filesystem::path& path, ReadContext& ctx) -> std::unique_ptr<Asset> {
        if (path.stem() == "Broken") ctx.Fault("its mesh is broken");
        return std::make_unique<Paint>();
      });
  assets.Write("models/Tree.gltf", "{}");
  assets.Write("models/Units/Broken.gltf", "{}");
  assets.Write("models/tree.bin", "");
  assets.Write("models/Notes.json", "{}");
  assets.Scene("Lobby", R"({"objects": []})");
  const AssetCheckResult result = CheckSceneFiles(*scenes, "Lobby");
  EXPECT_EQ(result.filesChecked, 3);  // two models and the scene
  EXPECT_EQ(result.faults, std::vector<std::string>{assets.Root().string() + "/models/Units/Broken.gltf: its mesh is broken"});
}

// Links in the assets folder: to a file and to a folder outside it, and two that stay inside
// (a folder under another name, and a folder that leads back to its own parent).
class AssetLinkTest : public SceneTest {
 protected:
  AssetLinkTest() {
    engine.FindService<AssetLibrary>()->AddKind(
        "material", "materials", [](const Json&, ReadContext&) { return std::make_unique<Paint>(); });
    const auto& out = outside.Path();
    std::ofstream(out / "Secret.json") << R"({"name": "Secret"})";
    std::filesystem::create_directories(out / "Folder");
    std::ofstream(out / "Folder" / "Inner.json") << R"({"name": "Inner"})";
    std::ofstream(out / "Folder" / "Level.json") << R"({"objects": []})";
    std::ofstream(out / "Paint.json") << "{}";
    assets.Template("Real/Thing", R"({"name": "Thing"})");
    assets.Scene("A", R"({"objects": []})");
    const auto& root = assets.Root();
    std::filesystem::create_symlink(out / "Secret.json", root / "templates" / "Secret.json");
    std::filesystem::create_directory_symlink(out / "Folder", root / "templates" / "Far");
    std::filesystem::create_directory_symlink(out / "Folder", root / "scenes" / "Away");
    std::filesystem::create_directories(root / "materials");
    std::filesystem::create_symlink(out / "Paint.json", root / "materials" / "Paint.json");
    std::filesystem::create_directory_symlink(root / "templates" / "Real", root / "templates" / "Alias");
    std::filesystem::create_directory_symlink(root / "templates", root / "templates" / "Real" / "Loop");
  }
  std::string Leads(const std::string& relative) const {
    return (assets.Root() / relative).string() + ": a link leads outside the assets folder";
  }

  TempFolder outside;
};

TEST_F(AssetLinkTest, LoadingRefusesAnyPathWhoseRealPathLeavesTheAssets) {
  for (const char* name : {"Secret", "Far/Inner"}) {
    ReadContext ctx;
    EXPECT_EQ(scenes->Templates().Get(name, ctx), nullptr) << name;
    EXPECT_TRUE(AnyHas(ctx.Faults(), {Leads(std::string("templates/") + name + ".json")}))
        << ::testing::PrintToString(ctx.Faults());
  }
  ReadContext ctx;
  EXPECT_EQ(engine.FindService<AssetLibrary>()->Get("material", "Paint", ctx), nullptr);
  EXPECT_TRUE(AnyHas(ctx.Faults(), {Leads("materials/Paint.json")}));
  Log::SetEcho(false);
  EXPECT_TRUE(AnyHas(Load("Away/Level"), {Leads("scenes/Away/Level.json")}));
  Log::SetEcho(true);
  EXPECT_EQ(world().ActiveScene().Name(), "Untitled");

  // Links that stay inside work as their targets do.
  ReadContext inside;
  EXPECT_NE(scenes->Templates().Get("Alias/Thing", inside), nullptr);
  EXPECT_NE(scenes->Templates().Get("Real/Loop/Real/Thing", inside), nullptr);
  EXPECT_TRUE(inside.Faults().empty()) << inside.Faults().front();

  std::filesystem::remove(assets.Root() / "project.json");
  std::ofstream(outside.Path() / "project.json") << R"({"firstScene": "A"})";
  std::filesystem::create_symlink(outside.Path() / "project.json", assets.Root() / "project.json");
  std::vector<std::string> faults;
  EXPECT_EQ(ReadProjectSettings(assets.Root(), faults), nullptr);
  EXPECT_TRUE(AnyHas(faults, {Leads("project.json")}));
}

// The check lists each link that leaves once, at the link, walks the links that stay inside
// (without looping on one that leads back up), and loads nothing through a link that leaves.
TEST_F(AssetLinkTest, TheCheckListsEveryLinkThatLeavesOnce) {
  const AssetCheckResult result = CheckSceneFiles(*scenes, "A");
  const std::vector<std::string> expected = {Leads("materials/Paint.json"), Leads("scenes/Away"),
                                             Leads("templates/Far"), Leads("templates/Secret.json")};
  ASSERT_EQ(result.faults.size(), expected.size()) << ::testing::PrintToString(result.faults);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(result.faults[i].starts_with(expected[i])) << result.faults[i];
  EXPECT_EQ(AssetNamesIn(assets.Root() / "templates", assets.Root()),
            (std::vector<std::string>{"Alias/Thing", "Real/Thing"}));
  EXPECT_EQ(result.filesChecked, 3);  // two templates and a scene
}

}  // namespace
}  // namespace engine::testing
