/*
 * Runs the headless game on a small temporary assets folder and checks the summary, the printed
 * lines and the files it writes. The fixture prepares two scenes and the options; a test adds the
 * flags it is about, calls RunHeadless and then reads the results back. Two kinds of failure are
 * kept apart: a bad command line runs no frames and prints to stderr, while trouble during a run
 * is logged and counted in the summary's errors.
 */
#include "app/headless_run.h"
#include "platform/scene/json_file.h"
#include "tests/platform/scene/scene_fixture.h"

namespace game_app {
namespace {

using engine::Json;

class HeadlessRunTest : public ::testing::Test {
 protected:
  // Leaves out the number of frames and the scene, which the tests set as they need. Report, dump
  // and data paths are placed below the temporary root.
  HeadlessRunTest() {
    assets.Scene("A", R"({"objects": [{"name": "Camera", "position": [0, 5, -5]},
      {"name": "Group", "children": [{"name": "Item", "position": [1, 0, 0]}]}]})");
    assets.Scene("B", R"({"objects": []})");
    options.headless = true;
    options.assets = assets.Root().string();
    options.dataDir = (assets.Root() / "data").string();
    out = std::tmpfile();
  }
  ~HeadlessRunTest() override { std::fclose(out); }

  // Returns everything printed so far: it rewinds to the start, which is also required before
  // reading a file that was just written.
  std::string Printed() {
    std::rewind(out);
    std::string text;
    for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
    return text;
  }
  // A file that is missing or malformed fails the test but does not end it; the caller goes on
  // with a null value.
  Json ReadBack(const std::string& relative) {
    std::string error;
    auto j = engine::ReadJsonFile(assets.Root() / relative, error);
    EXPECT_TRUE(j) << error;
    return j ? *j : Json();
  }

  engine::testing::TempAssets assets;
  CommandLine options;
  std::FILE* out = nullptr;
};

TEST_F(HeadlessRunTest, RunsTheFirstSceneAndWritesTheReport) {
  // No scene is named here, so the run has to take the project's first one, \"A\".
  options.frames = 30;
  options.report = (assets.Root() / "report.json").string();
  const RunSummary s = RunHeadless(options, out);
  EXPECT_EQ(s.scenes, std::vector<std::string>{"A"});
  EXPECT_EQ(s.frames, 30);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(Printed(), "scene loaded: A (frame 1)\n");
  const Json report = ReadBack("report.json");
  EXPECT_EQ(report["scenes"], Json::parse(R"(["A"])"));
  EXPECT_EQ(report["frames"], 30);
  // 30 frames of 1/60 s add up to 0.5 s; the small tolerance allows for rounding in that sum.
  EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 0.5, 1e-9);
  EXPECT_GE(report["wallSeconds"].get<double>(), 0.0);
  EXPECT_EQ(report["errors"], 0);
}

TEST_F(HeadlessRunTest, DumpsAfterTheAskedFrame) {
  options.scene = "A";
  options.seconds = 1.0;
  options.dump = (assets.Root() / "dump.json").string();
  // The dump is taken in the middle of the run, which still goes on to its 60 frames (1.0 s x 60).
  options.dumpAtFrame = 10;
  const RunSummary s = RunHeadless(options, out);
  EXPECT_EQ(s.frames, 60);
  const Json dump = ReadBack("dump.json");
  EXPECT_EQ(dump["frame"], 10);
  EXPECT_EQ(dump["activeScene"], "A");
  // Camera, Group and Item: children are listed too, after their parent, so Item is at index 2 and
  // its path names the parent.
  ASSERT_EQ(dump["objects"].size(), 3u);
  EXPECT_EQ(dump["objects"][2]["path"], "Group/Item");
  EXPECT_EQ(dump["objects"][2]["position"], Json::parse("[1.0, 0.0, 0.0]"));
}

TEST_F(HeadlessRunTest, AMissingSceneEndsTheRunWithAnError) {
  options.scene = "Nowhere";
  options.frames = 100;
  engine::Log::SetEcho(false);
  // Collects the logged errors for the check below, while echoing is off to keep expected errors
  // out of the test output.
  engine::LogCapture capture;
  const RunSummary s = RunHeadless(options, out);
  engine::Log::SetEcho(true);
  EXPECT_TRUE(s.scenes.empty());
  // One frame of the 100 asked for: the failed load ends the run instead of letting it go on with
  // no scene.
  EXPECT_EQ(s.frames, 1);
  EXPECT_GT(s.errors, 0);
  EXPECT_TRUE(engine::testing::AnyHas(capture.Errors(), {"no scene named 'Nowhere'"}));
}

// A dump asked for after the run's last frame still comes, from the end, with an error; a
// report that cannot be written is an error too.
TEST_F(HeadlessRunTest, LateDumpsAndUnwritableReportsAreErrors) {
  options.frames = 5;
  options.dump = (assets.Root() / "dump.json").string();
  options.dumpAtFrame = 50;
  options.report = assets.Root().string();  // a folder
  engine::Log::SetEcho(false);
  engine::LogCapture capture;
  const RunSummary s = RunHeadless(options, out);
  engine::Log::SetEcho(true);
  // One error for the late dump and one for the report; neither stops the other from being
  // handled.
  EXPECT_EQ(s.errors, 2);
  EXPECT_TRUE(engine::testing::AnyHas(capture.Errors(), {"--dump-at-frame 50: the run ended after frame 5"}));
  EXPECT_TRUE(engine::testing::AnyHas(capture.Errors(), {"--report:", "cannot be written"}));
  // The dump carries the frame it was really taken at, 5, not the 50 that was asked for.
  EXPECT_EQ(ReadBack("dump.json")["frame"], 5);
}

// An input script the run cannot use is a fault of the command line: nothing runs, and the
// message names the file and what is wrong with it.
TEST_F(HeadlessRunTest, AnUnusableInputScriptStopsTheRunBeforeItStarts) {
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  assets.Write("deep.json", deep);
  assets.Write("huge.json", R"([{"t": 1e400, "key": "W", "down": true}])");
  // Written only to make \"folder\" exist, so that the first case names a real folder and not a
  // missing path.
  assets.Write("folder/x.json", "[]");
  struct Case {
    std::string input;
    std::string message;
  };
  const std::string root = assets.Root().string();
  // The message for the huge number is matched only up to the parser's own words, which are left
  // open.
  for (const Case& c : std::vector<Case>{
           {root + "/folder", root + "/folder: is a folder, not an input script"},
           {root + "/none.json", root + "/none.json: cannot be read"},
           {root + "/deep.json", root + "/deep.json: not valid JSON: nested deeper than 256 levels"},
           {root + "/huge.json", root + "/huge.json: not valid JSON: "},
       }) {
    options.input = c.input;
    options.frames = 5;
    ::testing::internal::CaptureStderr();
    const RunSummary s = RunHeadless(options, out);
    // Ends the capture as well as returning the text. It has to happen in each round, because only
    // one capture of stderr can be active at a time.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.badCommandLine) << c.input;
    EXPECT_EQ(s.frames, 0) << c.input;
    EXPECT_NE(printed.find("game: " + c.message), std::string::npos) << printed;
  }
}

TEST_F(HeadlessRunTest, SecondsWhoseFramesCannotBeCountedRunNothing) {
  // 1e300 s would be 6e301 frames, far beyond a 64-bit count. The options are filled in directly
  // here, so the run itself must refuse the value without help from the parser.
  options.seconds = 1e300;
  ::testing::internal::CaptureStderr();
  const RunSummary s = RunHeadless(options, out);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.badCommandLine);
  EXPECT_EQ(s.frames, 0);
  // The number is printed from the stored double, hence 1e+300 and not 1e300.
  EXPECT_NE(printed.find("--seconds 1e+300: the run's frame count would not fit"), std::string::npos) << printed;
}

}  // namespace
}  // namespace game_app
