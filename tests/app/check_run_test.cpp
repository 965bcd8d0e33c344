#include "app/check_run.h"
#include "tests/platform/scene/scene_fixture.h"

namespace game_app {
namespace {

std::string CheckOutput(const std::string& assets, int& status) {
  CommandLine options;
  options.check = true;
  options.assets = assets;
  std::FILE* out = std::tmpfile();
  status = RunCheck(options, out);
  std::rewind(out);
  std::string text;
  for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
  std::fclose(out);
  return text;
}

TEST(CheckRunTest, TheShippedAssetsPass) {
  int status = -1;
  const std::string text = CheckOutput(std::string(GAME_SOURCE_DIR) + "/assets", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find(", 0 faults"), std::string::npos) << text;
}

// A broken copy of the shipped assets: every fault of every file comes out in one run.
TEST(CheckRunTest, ABrokenCopyListsEveryFault) {
  engine::testing::TempAssets copy;
  std::filesystem::copy(std::string(GAME_SOURCE_DIR) + "/assets", copy.Root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  copy.Scene("Boot", R"({"objects": [{"name": "A", "layer": "Lava"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
  copy.Scene("Levels/Two", R"({"objects": [{"name": "A", "position": [1, 2]}]})");
  copy.Template("Marker", "{\"name\": \"Marker\",\n  \"children\": [}");
  copy.Scene("UsesMarker", R"({"objects": [{"name": "M", "id": 3}]})");
  int status = -1;
  const std::string text = CheckOutput(copy.Root().string(), status);
  EXPECT_EQ(status, 1);
  for (const char* fragment : {"Boot.json: object 'A': layer: no layer is named 'Lava'",
                               "Boot.json: object 'B': components[0]: unknown component type 'Nope'",
                               "Levels/Two.json: object 'A': position: expected a list of 3 numbers",
                               "Marker.json: malformed JSON: parse error at line 2, column 16",
                               "UsesMarker.json: object 'M': id: expected a text", ", 5 faults"})
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
}

TEST(CheckRunTest, AMissingFirstSceneIsAFault) {
  engine::testing::TempAssets assets;  // its project.json names "A", which it does not have
  int status = -1;
  const std::string text = CheckOutput(assets.Root().string(), status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(text.find("firstScene: no scene named 'A'"), std::string::npos) << text;
}

}  // namespace
}  // namespace game_app
