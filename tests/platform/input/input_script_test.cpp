/*
 * Plays scripted key and pointer events through an engine and checks what Input reports on exact
 * frames. A script is parsed from JSON text, installed with the input service and then replayed as
 * real time passes, with positions scaled to the current screen. Because frames last 1/60 s, an
 * event's time tells which frame must show it. The last test covers text that Parse must refuse
 * and the wording of its errors.
 */
#include "platform/input/input.h"
#include "platform/render/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parses text that is expected to be valid. If it isn't, the test is marked as failed and goes on
// with an empty script.
InputScript Parsed(std::string_view text) {
  std::vector<std::string> errors;
  auto script = InputScript::Parse(text, "script.json", errors);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return script ? std::move(*script) : InputScript{};
}

TEST(InputScript, ReplaysEventsAtTheirRealTime) {
  Engine engine;
  // The list is deliberately out of time order: the event at 2.0 s comes first, yet plays after
  // the pointer events. Key names are matched without regard to case, so "w" releases "W".
  InstallInput(engine, Parsed(R"([
    {"t": 2.0, "key": "W", "down": true},
    {"t": 1.25, "pointer": "down", "x": 540, "y": 900},
    {"t": 1.5, "pointer": "move", "x": 600, "y": 1000},
    {"t": 1.75, "pointer": "up"},
    {"t": 2.5, "key": "w", "down": false}
  ])"));
  // 1/60 s frames: 1.25 s is frame 75, 2.0 s frame 120. Events are timed in real time, so
  // pausing the game does not hold the script back.
  Time::SetTimeScale(0);
  // 74 frames make about 1.233 s, one frame short of the press at 1.25 s.
  engine.RunFrames(74);
  EXPECT_FALSE(Input::PointerHeld());
  engine.Frame();
  EXPECT_TRUE(Input::PointerWentDown());
  EXPECT_EQ(Input::PointerPosition(), vec2(540, 900));
  engine.RunFrames(15);  // 1.5 s
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), vec2(600, 1000));
  engine.RunFrames(15);  // 1.75 s: an up without a position stays where the pointer is
  EXPECT_TRUE(Input::PointerWentUp());
  EXPECT_EQ(Input::PointerPosition(), vec2(600, 1000));
  // This reaches frame 119, the last one before the key goes down at 2.0 s.
  engine.RunFrames(14);
  EXPECT_FALSE(Input::KeyHeld("W"));
  engine.Frame();
  EXPECT_TRUE(Input::KeyWentDown("W"));
  // The release at 2.5 s, 30 frames later, is still to come.
  EXPECT_FALSE(Input::Service().Script()->Finished());
  engine.RunFrames(30);
  EXPECT_TRUE(Input::KeyWentUp("W"));
  EXPECT_TRUE(Input::Service().Script()->Finished());
}

TEST(InputScript, EventsOfOneFrameApplyInFileOrder) {
  Engine engine;
  // Both events fall in the first frame, which ends at about 0.017 s. Applied the other way round,
  // they would leave the key held.
  InstallInput(engine, Parsed(R"([{"t": 0.01, "key": "Space", "down": true}, {"t": 0.01, "key": "Space", "down": false}])"));
  engine.Frame();
  EXPECT_TRUE(Input::KeyWentDown("Space"));
  EXPECT_TRUE(Input::KeyWentUp("Space"));
  EXPECT_FALSE(Input::KeyHeld("Space"));
}

// A script's positions are in pixels of the screen it was made for (1080 x 1920 unless it says),
// and land at the same place of the screen it plays on, whatever that screen's size is now.
TEST(InputScript, PositionsAreScaledFromTheScriptsScreenToTheScreenItPlaysOn) {
  Engine engine;
  // Half the script's default size each way, so (540, 960) must arrive as (270, 480).
  Screen::SetSize({540, 960});
  // Frames of 1/60 s: one event a frame.
  InstallInput(engine, Parsed(R"([
    {"t": 0.01, "pointer": "down", "x": 540, "y": 960},
    {"t": 0.02, "pointer": "up"},
    {"t": 0.04, "key": "W", "down": true},
    {"t": 0.06, "pointer": "move", "x": 1080, "y": 0}
  ])"));
  engine.Frame();
  EXPECT_EQ(Input::PointerPosition(), vec2(270, 480));
  engine.Frame();
  EXPECT_TRUE(Input::PointerWentUp());
  EXPECT_EQ(Input::PointerPosition(), vec2(270, 480));  // where the pointer went down
  engine.Frame();
  EXPECT_TRUE(Input::KeyWentDown("W"));
  // Scaling uses the screen's size when the event plays, not when the script was installed: x is
  // 1080 * 800 / 1080 = 800.
  Screen::SetSize({800, 600});  // the window is resized
  engine.Frame();
  EXPECT_EQ(Input::PointerPosition(), vec2(800, 0));

  // Input now answers for this engine, the one installed last. The script's screen is half as
  // large each way, so (135, 720) doubles to (270, 1440).
  Engine headless;  // 1080 x 1920
  InstallInput(headless, Parsed(R"({"screen": [540, 960], "events": [{"t": 0.01, "pointer": "down", "x": 135, "y": 720}]})"));
  EXPECT_EQ(Input::Service().Script()->ScreenSize(), vec2(540, 960));
  headless.Frame();
  EXPECT_EQ(Input::PointerPosition(), vec2(270, 1440));
}

TEST(InputScript, FaultsNameTheEventAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each fault is only a part of the expected message. Events are numbered from 0, so the unknown
  // key in the second event is reported as event 1. The screen sizes fail in turn for a zero, a
  // fraction, a value above 100000 and a missing height.
  const Case cases[] = {
      {"[{\"t\": 1, ", "script.json: not valid JSON"},
      {"5", "expected a list of events [...] or {\"screen\": [w, h], \"events\": [...]}, got number"},
      {R"({"t": 1})", "script.json: unknown member \"t\" (a script has \"screen\" and \"events\")"},
      {R"({"screen": [540, 960]})", "script.json: \"events\" is missing"},
      {R"({"screen": [540, 960], "events": {}})", "script.json: \"events\" must be a list [...], got object"},
      {R"({"screen": [0, 960], "events": []})", "\"screen\" must be [width, height] in whole pixels from 1 to 100000"},
      {R"({"screen": [540.5, 960], "events": []})", "\"screen\" must be [width, height]"},
      {R"({"screen": [540, 1e9], "events": []})", "\"screen\" must be [width, height]"},
      {R"({"screen": [540], "events": []})", "\"screen\" must be [width, height]"},
      {R"({"screen": [540, 960], "events": [{"t": 1}]})", "event 0: needs exactly one of"},
      {R"([5])", "event 0: expected an object"},
      {R"([{"key": "W", "down": true}])", "event 0: \"t\" is missing"},
      {R"([{"t": -1, "key": "W", "down": true}])", "event 0: \"t\" must not be negative"},
      {R"([{"t": "soon", "key": "W", "down": true}])", "event 0: \"t\" must be a number"},
      {R"([{"t": 1e300, "key": "W", "down": true}])", "event 0: \"t\" must be a number within 1e9"},
      {R"([{"t": 0, "key": "W", "down": true}, {"t": 1, "key": "Shift", "down": true}])", "event 1: unknown key \"Shift\""},
      {R"([{"t": 1, "key": "W"}])", "event 0: \"down\" is missing"},
      {R"([{"t": 1, "key": "W", "down": 1}])", "event 0: \"down\" must be true or false, got 1"},
      {R"([{"t": 1, "pointer": "click", "x": 1, "y": 1}])", "event 0: \"pointer\" must be \"down\", \"up\" or \"move\""},
      {R"([{"t": 1, "pointer": "down", "x": 1}])", "event 0: \"y\" is missing"},
      {R"([{"t": 1, "pointer": "down", "x": 1, "y": 1, "button": 3}])", "event 0: \"button\" must be 0, 1 or 2"},
      {R"([{"t": 1, "pointer": "down", "x": 1, "y": 1, "key": "W", "down": true}])", "needs exactly one of"},
      {R"([{"t": 1}])", "needs exactly one of"},
      {R"([{"t": 1, "key": "W", "dwon": true}])", "event 0: unknown member \"dwon\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(c.text, "script.json", errors)) << c.text;
    bool found = false;
    // One text may give several errors, so a single match is enough, but the matching error must
    // also begin with the file name. Here rfind with position 0 can match only at the start.
    for (const auto& e : errors) found = found || (e.find(c.fault) != std::string::npos && e.rfind("script.json", 0) == 0);
    EXPECT_TRUE(found) << c.text << "\n  wanted: " << c.fault << "\n  got: " << (errors.empty() ? "nothing" : errors[0]);
  }
  std::vector<std::string> errors;
  // A file that cannot be read gives no script and exactly one error, which starts with its path.
  EXPECT_FALSE(InputScript::Load("/nonexistent/input.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "/nonexistent/input.json: cannot be read");
  // An empty list is a valid script that is finished before any frame runs.
  EXPECT_TRUE(Parsed("[]").Finished());
}

}  // namespace
}  // namespace engine
