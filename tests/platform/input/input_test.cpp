/*
 * Pushes raw key and pointer events into the input service and checks the state that game code
 * reads through Input. Pushed events take effect in the next frame, so each test pushes, runs
 * frames and then compares. The checks cover edges that last one frame, axes that ramp over time,
 * buttons fed by several sources, and names that are looked up as text.
 */
#include "platform/input/input.h"

#include "platform/app/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The two edges and the level for one key or pointer button in one frame. They are independent: a
// quick tap has both edges without being held.
struct Frame {
  bool wentDown, held, wentUp;
};

Frame KeyFrame(Key k) { return {Input::KeyWentDown(k), Input::KeyHeld(k), Input::KeyWentUp(k)}; }
Frame PointerFrame() { return {Input::PointerWentDown(), Input::PointerHeld(), Input::PointerWentUp()}; }

// Compares field by field, so a failure tells which of the three was wrong and in which step.
void ExpectFrame(Frame actual, Frame expected, const char* what) {
  EXPECT_EQ(actual.wentDown, expected.wentDown) << what << ": went down";
  EXPECT_EQ(actual.held, expected.held) << what << ": held";
  EXPECT_EQ(actual.wentUp, expected.wentUp) << what << ": went up";
}

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Installing needs the engine, so this must stay declared after it.
  InputService& input = InstallInput(engine);
};

TEST_F(InputTest, WentDownAndWentUpLastExactlyOneFrame) {
  input.Push(InputEvent::KeyDown(Key::W));
  input.Push(InputEvent::PointerDown({540, 900}));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::W), {true, true, false}, "press frame");
  ExpectFrame(PointerFrame(), {true, true, false}, "pointer press frame");
  EXPECT_EQ(Input::PointerPosition(), vec2(540, 900));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::W), {false, true, false}, "held frame");
  ExpectFrame(PointerFrame(), {false, true, false}, "pointer held frame");
  input.Push(InputEvent::KeyUp(Key::W));
  input.Push(InputEvent::PointerUp({10, 20}));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::W), {false, false, true}, "release frame");
  ExpectFrame(PointerFrame(), {false, false, true}, "pointer release frame");
  // A release carries a position too, and the pointer moves there.
  EXPECT_EQ(Input::PointerPosition(), vec2(10, 20));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::W), {false, false, false}, "after");
  // A second press of a held key is not a new press.
  input.Push(InputEvent::KeyDown(Key::Q));
  engine.Frame();
  input.Push(InputEvent::KeyDown(Key::Q));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::Q), {false, true, false}, "repeated down");
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameShowBoth) {
  input.Push(InputEvent::KeyDown(Key::F5));
  input.Push(InputEvent::KeyUp(Key::F5));
  input.Push(InputEvent::PointerDown({1, 2}));
  input.Push(InputEvent::PointerUp({3, 4}));
  engine.Frame();
  // Held describes the end of the frame, so it is false after a tap. The edges still let a game
  // see a press shorter than one frame.
  ExpectFrame(KeyFrame(Key::F5), {true, false, true}, "tap");
  ExpectFrame(PointerFrame(), {true, false, true}, "pointer tap");
  engine.Frame();
  ExpectFrame(KeyFrame(Key::F5), {false, false, false}, "next frame");

  // Released and pressed again within one frame: both edges, and still held.
  input.Push(InputEvent::KeyDown(Key::Space));
  engine.Frame();
  input.Push(InputEvent::KeyUp(Key::Space));
  input.Push(InputEvent::KeyDown(Key::Space));
  engine.Frame();
  ExpectFrame(KeyFrame(Key::Space), {true, true, true}, "re-press");
}

TEST_F(InputTest, AxisRampsAtThreeUnitsPerSecondAndSnapsThroughZero) {
  // 1/60 s frames: 0.05 a frame, so 20 frames from 0 to 1.
  input.Push(InputEvent::KeyDown(Key::D));
  engine.Frame();
  EXPECT_NEAR(Input::Axis("Horizontal"), 0.05f, 1e-5f);
  EXPECT_EQ(Input::AxisRaw("Horizontal"), 1.0f);
  engine.RunFrames(9);
  EXPECT_NEAR(Input::Axis("Horizontal"), 0.5f, 1e-5f);
  // 25 frames at 0.05 would make 1.25; the axis stops at exactly 1, hence the exact comparison.
  engine.RunFrames(15);
  EXPECT_EQ(Input::Axis("Horizontal"), 1.0f);

  input.Push(InputEvent::KeyUp(Key::D));
  // With no key held the axis falls back at the same rate: 1 - 4 * 0.05 = 0.8.
  engine.RunFrames(4);
  EXPECT_NEAR(Input::Axis("Horizontal"), 0.8f, 1e-5f);

  // Reversed while still positive: jumps to 0 and heads for -1 from there.
  input.Push(InputEvent::KeyDown(Key::LeftArrow));
  // From 0.8 a plain ramp would give 0.75. The snap to 0 comes first, then one step of 0.05 the
  // other way.
  engine.Frame();
  EXPECT_NEAR(Input::Axis("Horizontal"), -0.05f, 1e-5f);
  engine.RunFrames(30);
  EXPECT_EQ(Input::Axis("Horizontal"), -1.0f);

  // Both directions held cancel out.
  input.Push(InputEvent::KeyDown(Key::RightArrow));
  // Left is still held, so the raw value is 0 and the axis returns from -1 to 0 in 20 steps. It
  // must come to rest exactly there.
  engine.RunFrames(20);
  EXPECT_EQ(Input::AxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);

  // Vertical from W and S (and the arrows); the ramp runs on real time, also when paused.
  Time::SetTimeScale(0);
  input.Push(InputEvent::KeyDown(Key::W));
  engine.RunFrames(2);
  EXPECT_NEAR(Input::Axis("Vertical"), 0.1f, 1e-5f);
  input.Push(InputEvent::KeyUp(Key::W));
  // The release and the opposite press land in one frame, so the 0.1 from W is dropped and the
  // first step towards -1 already shows.
  input.Push(InputEvent::KeyDown(Key::S));
  engine.Frame();
  EXPECT_NEAR(Input::Axis("Vertical"), -0.05f, 1e-5f);
}

TEST_F(InputTest, ButtonsFromTheirKeysAndThePointer) {
  // Fire1 has two sources, the left control key and pointer button 0. Each is tried alone.
  input.Push(InputEvent::KeyDown(Key::LeftControl));
  engine.Frame();
  EXPECT_TRUE(Input::ButtonWentDown("Fire1"));
  EXPECT_TRUE(Input::ButtonHeld("Fire1"));
  EXPECT_FALSE(Input::ButtonHeld("Jump"));
  input.Push(InputEvent::KeyUp(Key::LeftControl));
  engine.Frame();
  EXPECT_TRUE(Input::ButtonWentUp("Fire1"));

  input.Push(InputEvent::PointerDown({0, 0}, 0));
  input.Push(InputEvent::KeyDown(Key::Space));
  engine.Frame();
  EXPECT_TRUE(Input::ButtonWentDown("Fire1"));
  EXPECT_TRUE(Input::ButtonWentDown("Jump"));
  EXPECT_TRUE(Input::ButtonHeld("Jump"));
  // Only the primary pointer button fires.
  input.Push(InputEvent::PointerUp({0, 0}, 0));
  // Button 1 goes down in the same frame in which button 0 is released, so Fire1 would stay held
  // if it listened to both.
  input.Push(InputEvent::PointerDown({0, 0}, 1));
  engine.Frame();
  EXPECT_FALSE(Input::ButtonHeld("Fire1"));
  EXPECT_TRUE(Input::PointerHeld(1));
  // A button number outside the supported range reads as not held.
  EXPECT_FALSE(Input::PointerHeld(7));
}

TEST_F(InputTest, KeyNamesIgnoreCaseAndUnknownNamesAreLoggedOnce) {
  input.Push(InputEvent::KeyDown(Key::M));
  engine.Frame();
  EXPECT_TRUE(Input::KeyWentDown("m"));
  EXPECT_TRUE(Input::KeyHeld("M"));
  EXPECT_EQ(KeyFromName("leftcontrol"), Key::LeftControl);
  EXPECT_EQ(KeyFromName("f5"), Key::F5);
  // Each key's name must lead back to the same key, which also means that no two keys share a
  // name.
  for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k));

  Log::SetEcho(false);
  LogCapture log;
  // Unknown names give false or 0 without throwing. Code may ask in each frame, so three passes
  // must still log one line per name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Input::KeyHeld("Shift"));
    EXPECT_EQ(Input::Axis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::ButtonHeld("Fire2"));
  }
  Log::SetEcho(true);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Input: unknown key 'Shift'", "Input: unknown axis 'Sideways'",
                                                     "Input: unknown button 'Fire2'"}));
}

// Uses no fixture, because the fixture would install the service. Without it a query throws
// instead of reporting that nothing is pressed.
TEST(Input, WithoutAServiceIsAMissingReference) {
  Engine engine;
  EXPECT_THROW(Input::KeyHeld(Key::W), MissingReference);
}

}  // namespace
}  // namespace engine
