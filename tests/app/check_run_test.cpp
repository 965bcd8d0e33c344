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

// A boot scene whose loader has everything it needs; each case below breaks one thing.
std::string BootScene(const std::string& loaderFields, const std::string& extraObjects = "") {
  return R"({"objects": [{"name": "Game", "components": [{"type": "ScenesLoader", )" + loaderFields +
         R"(}]}, {"name": "Privacy"}, {"name": "Loading"})" + extraObjects + "]}";
}
const std::string kScreens = R"("privacyWindow": "@Privacy", "LoadingScreen": "@Loading", "lobbyScene": "A")";
const std::string kMissions = R"("missions": [{"levels": [{"Name": "one", "LoadSceneName": "A"}]}])";

// Designer mistakes that would only show once the game runs (a loader with nothing to load, a
// level whose scene is gone, a widget without the part it draws on) are faults of the check.
TEST(CheckRunTest, ComponentsMissingWhatTheyCannotWorkWithoutAreFaults) {
  struct Case {
    std::string scene;
    std::string fault;  // "" when the scene is sound
  };
  const std::string hud = R"(, {"name": "Money", "components": [{"type": "Label"}, {"type": "UI_MoneyCounter"}]})";
  const std::string bar = R"(, {"name": "Bar", "components": [{"type": "CharacterInfoWidget", "hc": "@Bar#Unit"},
      {"type": "Unit", "Cldr": "@Bar#CapsuleCollider", "NMA": "@Bar#NavAgent", "Anmtr": "@Bar#AnimationController"},
      {"type": "CapsuleCollider"}, {"type": "NavAgent"}, {"type": "AnimationController"}]})";
  const Case cases[] = {
      {BootScene(kScreens + ", " + kMissions), ""},
      {BootScene(kScreens + R"(, "missions": [])"),
       "object 'Game': ScenesLoader: field 'missions' is required and empty; give it at least one entry"},
      {BootScene(kScreens), "ScenesLoader: field 'missions' is required and empty"},
      {BootScene(kScreens + R"(, "missions": [{"levels": [{"LoadSceneName": "A"}]}, {"levels": []}])"),
       "ScenesLoader.missions[1]: field 'levels' is required and empty; give it at least one entry"},
      {BootScene(kScreens + R"(, "missions": [{"levels": [{"Name": "one", "LoadSceneName": "Nowhere"}]}])"),
       "ScenesLoader.missions[0].levels[0]: field 'LoadSceneName': no scene named 'Nowhere'"},
      {BootScene(kScreens + R"(, "missions": [{"levels": [{"Name": "one"}]}])"),
       "ScenesLoader.missions[0].levels[0]: field 'LoadSceneName' is required and empty; give it a value"},
      {BootScene(kScreens + R"(, "missions": [{"levels": [{"LoadSceneName": "../scenes/A"}]}])"),
       "field 'LoadSceneName': no scene named '../scenes/A'"},
      // The loader's own default lobby counts as named.
      {BootScene(R"("privacyWindow": "@Privacy", "LoadingScreen": "@Loading", )" + kMissions),
       "ScenesLoader: field 'lobbyScene': no scene named 'Lobby'"},
      {BootScene(R"("privacyWindow": "@Privacy", "lobbyScene": "A", )" + kMissions),
       "ScenesLoader: field 'LoadingScreen' is required and empty; give it a reference"},
      {BootScene(kScreens + ", " + kMissions, hud),
       "object 'Money': UI_MoneyCounter: field 'coins_tmp' is required and empty"},
      {BootScene(kScreens + ", " + kMissions, bar),
       "object 'Bar': CharacterInfoWidget: field 'hpSliderImage' is required and empty"},
  };
  for (const Case& c : cases) {
    engine::testing::TempAssets assets;
    assets.Scene("A", c.scene);
    int status = -1;
    const std::string text = CheckOutput(assets.Root().string(), status);
    if (c.fault.empty()) {
      EXPECT_EQ(status, 0) << text;
      continue;
    }
    EXPECT_EQ(status, 1) << c.fault;
    EXPECT_NE(text.find(c.fault), std::string::npos) << c.fault << "\n" << text;
    EXPECT_NE(text.find(", 1 fault\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace game_app
