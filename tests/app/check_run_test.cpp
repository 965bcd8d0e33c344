/*
 * Runs the asset check on whole asset folders and compares its exit status and printed text with
 * the faults planted in them. The tests go from the shipped assets, through a damaged copy of
 * them, to small temporary folders where one value or one field is wrong. CheckOutput returns what
 * the check prints; QuietRun starts a short headless run on the same folder, to show that what the
 * check refuses also stops a run in an orderly way. A status of 0 means no faults and 1 means at
 * least one.
 */
#include "app/check_run.h"
#include "app/headless_run.h"
#include "tests/platform/scene/scene_fixture.h"

#include <cstdio>

namespace game_app {
namespace {

std::string CheckOutput(const std::string& assets, int& status) {
  CommandLine options;
  options.check = true;
  options.assets = assets;
  std::FILE* out = std::tmpfile();
  status = RunCheck(options, out);
  // The file was just written, so it must be repositioned before it is read; without this the
  // reading would not start at the first byte.
  std::rewind(out);
  std::string text;
  // An int, not a char, so that EOF stays distinct from the byte 255.
  for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
  std::fclose(out);
  return text;
}

TEST(CheckRunTest, TheShippedAssetsPass) {
  // Starts at a value that is neither pass nor fault, so a status left unset would fail the test.
  int status = -1;
  const std::string text = CheckOutput(std::string(GAME_SOURCE_DIR) + "/assets", status);
  EXPECT_EQ(status, 0) << text;
  // The leading comma and space keep a count such as \"10 faults\" from matching.
  EXPECT_NE(text.find(", 0 faults"), std::string::npos) << text;
}

// A broken copy of the shipped assets: every fault of every file comes out in one run.
TEST(CheckRunTest, ABrokenCopyListsEveryFault) {
  engine::testing::TempAssets copy;
  // Overwriting is needed because the temporary folder already has a project.json of its own, and
  // the copy would fail on it otherwise.
  std::filesystem::copy(std::string(GAME_SOURCE_DIR) + "/assets", copy.Root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  copy.Scene("Boot", R"({"objects": [{"name": "A", "layer": "Lava"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
  copy.Scene("Levels/Two", R"({"objects": [{"name": "A", "position": [1, 2]}]})");
  // The second line is two spaces, \"children\" in its quotes (columns 3 to 12), a colon, a space
  // and the bracket at 15, so the stray brace is what column 16 in the expected message points at.
  copy.Template("Marker", "{\"name\": \"Marker\",\n  \"children\": [}");
  copy.Scene("UsesMarker", R"({"objects": [{"name": "M", "id": 3}]})");
  // Boot holds two of the faults and the other three files one each, which makes the 5 of the
  // closing count. Finding them together shows that the check goes on after a fault, even after a
  // file that does not parse.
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

// Small assets with one file of every kind, each holding a number in place of VALUE: the scene
// uses the template, the controller, the material and the sprite, so a run loads all of them.
struct FileOfEveryKind {
  // Path below the assets folder; WriteEveryKind compares it with badFile to choose where the bad
  // value goes.
  std::string file;
  // Must contain VALUE, and only its first occurrence is replaced.
  std::string text;
};
const FileOfEveryKind kEveryKind[] = {
    {"project.json", R"({"layers": ["Default"], "tags": ["Untagged"], "physicsStep": 0.02, "gravity": [0, VALUE, 0],
      "firstScene": "A"})"},
    {"scenes/A.json", R"({"objects": [{"name": "Holder", "position": [0, VALUE, 0], "components": [
      {"type": "AnimationController", "controller": "@controller:C"},
      {"type": "MeshRenderer", "sharedMaterial": "@material:M"},
      {"type": "SpriteRenderer", "sprite": "@sprite:S"},
      {"type": "HealthController", "bloodPrefab": "@template:T"}]}]})"},
    {"templates/T.json", R"({"name": "T", "scale": [1, VALUE, 1]})"},
    {"controllers/C.json", R"({"parameters": [], "states": [{"name": "s", "length": VALUE, "loop": true}],
      "transitions": []})"},
    {"materials/M.json", R"({"shader": "Standard", "floats": {"_Glossiness": VALUE}})"},
    {"sprites/S.json", R"({"size": [4, 4], "color": [1, 1, 1, VALUE]})"},
};

// Writes the six files with 1 for VALUE, except that badFile gets the text in bad. An empty
// badFile matches none of them, which gives a sound set.
void WriteEveryKind(const engine::testing::TempAssets& assets, const std::string& badFile, const std::string& bad) {
  for (const FileOfEveryKind& f : kEveryKind) {
    std::string text = f.text;
    // The 5 is the length of VALUE. A text without that word would make find return npos, and
    // replace would then throw.
    text.replace(text.find("VALUE"), 5, f.file == badFile ? bad : "1");
    assets.Write(f.file, text);
  }
}

// Runs three frames without a window and returns the summary, throwing the printed lines away. The
// data folder lies inside the temporary assets, so it is separate for each TempAssets.
RunSummary QuietRun(const engine::testing::TempAssets& assets) {
  CommandLine options;
  options.headless = true;
  options.frames = 3;
  options.assets = assets.Root().string();
  options.dataDir = (assets.Root() / "data").string();
  std::FILE* out = std::tmpfile();
  // The runs on broken files are meant to log errors, so echoing is off for the run. The switch is
  // shared by the whole process and has to be turned on again for later tests.
  engine::Log::SetEcho(false);
  const RunSummary s = RunHeadless(options, out);
  engine::Log::SetEcho(true);
  std::fclose(out);
  return s;
}

// The sound counterpart of the next test: it shows that the six files pass and run with 1 in
// place, so a failure there comes from the bad value alone.
TEST(CheckRunTest, TheFixtureOfEveryKindPassesAndRuns) {
  engine::testing::TempAssets assets;
  WriteEveryKind(assets, "", "");
  int status = -1;
  const std::string text = CheckOutput(assets.Root().string(), status);
  EXPECT_EQ(status, 0) << text;
  const RunSummary s = QuietRun(assets);
  EXPECT_EQ(s.scenes, std::vector<std::string>{"A"});
  EXPECT_EQ(s.errors, 0);
}

// A number beyond the double range or a value nested far too deep, in any kind of file: the
// check names the file and says what, and a run stops with errors instead of crashing.
TEST(CheckRunTest, NumbersBeyondDoublesAndDeepNestingAreFaultsOfTheirFile) {
  // 10000 levels is far above the limit of 256 that the expected message names. The text is
  // well-formed JSON, so depth is the only thing wrong with it.
  const std::string deep = std::string(10000, '[') + "0" + std::string(10000, ']');
  struct Bad {
    std::string value;
    std::string fault;
  };
  // The largest double is about 1.8e308, so both exponents overflow, one on each side of zero.
  const Bad kBad[] = {{"1e400", "malformed JSON: number overflow"},
                      {"-1e999", "malformed JSON: number overflow"},
                      {deep, "malformed JSON: nested deeper than 256 levels"}};
  // Six files times three bad values: 18 cases, each with a fresh folder so that no damage carries
  // over.
  for (const FileOfEveryKind& f : kEveryKind) {
    for (const Bad& b : kBad) {
      // Cut to eight characters because the nested value is 20001 long.
      SCOPED_TRACE(f.file + " with " + b.value.substr(0, 8));
      engine::testing::TempAssets assets;
      WriteEveryKind(assets, f.file, b.value);
      int status = -1;
      const std::string text = CheckOutput(assets.Root().string(), status);
      EXPECT_EQ(status, 1);
      EXPECT_NE(text.find((assets.Root() / f.file).string() + ": " + b.fault), std::string::npos) << text;
      const RunSummary s = QuietRun(assets);
      // The options are fine and the assets are not, so the run must count errors without blaming
      // the command line.
      EXPECT_FALSE(s.badCommandLine);
      EXPECT_TRUE(s.scenes.empty());
      EXPECT_GT(s.errors, 0);
    }
  }
}

// A boot scene whose loader has everything it needs; each case below breaks one thing.
std::string BootScene(const std::string& loaderFields, const std::string& extraObjects = "") {
  // The fields are placed after a comma that is already there, so loaderFields must not be empty
  // or begin with one. extraObjects follows the last object directly and has to bring its own
  // leading comma.
  return R"({"objects": [{"name": "Game", "components": [{"type": "ScenesLoader", )" + loaderFields +
         R"(}]}, {"name": "Privacy"}, {"name": "Loading"})" + extraObjects + "]}";
}
const std::string kScreens = R"("privacyWindow": "@Privacy", "LoadingScreen": "@Loading", "lobbyScene": "A")";
// The level loads \"A\", the name under which the test saves this very scene, so the reference
// resolves without a second file.
const std::string kMissions = R"("missions": [{"levels": [{"Name": "one", "LoadSceneName": "A"}]}])";

// Designer mistakes that would only show once the game runs (a loader with nothing to load, a
// level whose scene is gone, a widget without the part it draws on) are faults of the check.
TEST(CheckRunTest, ComponentsMissingWhatTheyCannotWorkWithoutAreFaults) {
  struct Case {
    std::string scene;
    std::string fault;  // "" when the scene is sound
  };
  // The object has a Label, but the counter's coins_tmp is not pointed at it: being on the same
  // object is not enough.
  const std::string hud = R"(, {"name": "Money", "components": [{"type": "Label"}, {"type": "UI_MoneyCounter"}]})";
  // The references of the Unit and the widget's hc are filled in, which leaves hpSliderImage as
  // the single fault.
  const std::string bar = R"(, {"name": "Bar", "components": [{"type": "CharacterInfoWidget", "hc": "@Bar#Unit"},
      {"type": "Unit", "Cldr": "@Bar#CapsuleCollider", "NMA": "@Bar#NavAgent", "Anmtr": "@Bar#AnimationController"},
      {"type": "CapsuleCollider"}, {"type": "NavAgent"}, {"type": "AnimationController"}]})";
  // A missing missions list and an empty one give the same fault. Nested lists are named by index
  // from 0, so the second mission is missions[1]. The name '../scenes/A' is refused although as a
  // path it would lead to the existing file: a scene is looked up by name.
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
    // Saved as \"A\" because the temporary project.json names that as its first scene.
    assets.Scene("A", c.scene);
    int status = -1;
    const std::string text = CheckOutput(assets.Root().string(), status);
    if (c.fault.empty()) {
      EXPECT_EQ(status, 0) << text;
      continue;
    }
    EXPECT_EQ(status, 1) << c.fault;
    EXPECT_NE(text.find(c.fault), std::string::npos) << c.fault << "\n" << text;
    // Exactly one: the mistake must not bring further faults along. The line break also rules out
    // the plural form.
    EXPECT_NE(text.find(", 1 fault\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace game_app
