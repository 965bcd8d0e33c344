/*
 * Plays pointer and key gestures of a Hand into an engine's input service and checks, frame by
 * frame, what the service reports. Both tests drive the same pair of calls: the hand steps, then
 * the engine runs a frame, after which the input state is read. Cancelling frees the hand at once,
 * but the release it still owes reaches the input only with the next step.
 */
#include "app/autoplay/hand.h"
#include "platform/input/input_service.h"

#include <gtest/gtest.h>

namespace game_app {
namespace {

TEST(Hand, PlaysADragAFrameAtATimeAndLiftsAPointerLeftDownWhenCancelled) {
  engine::Engine engine;
  engine::InputService& input = engine::InstallInput(engine);
  Hand hand(input);
  // The hand steps first so that the frame right after it takes in what the hand did; the checks
  // then see it without a lag.
  auto frame = [&] {
    hand.Step();
    engine.Frame();
  };
  hand.Drag({100, 100}, {200, 300}, 4);
  frame();
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_EQ(input.PointerPosition(), engine::vec2(100, 100));
  frame();
  frame();
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), engine::vec2(150, 200)) << "halfway after two of four moves";
  EXPECT_TRUE(hand.Busy());
  hand.Cancel();
  EXPECT_FALSE(hand.Busy());
  frame();
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_EQ(input.PointerPosition(), engine::vec2(150, 200)) << "lifted where it was";
  frame();
  EXPECT_FALSE(input.PointerHeld());

  hand.Tap({10, 20});
  frame();
  frame();
  EXPECT_TRUE(input.PointerWentUp());
  EXPECT_FALSE(hand.Busy());
  hand.Cancel();  // nothing held: nothing to lift
  frame();
  EXPECT_FALSE(input.PointerWentUp());
}

TEST(Hand, HoldsAKeyForItsTimeAndLetsGoOfAHeldKeyWhenCancelled) {
  engine::Engine engine;
  engine::InputService& input = engine::InstallInput(engine);
  Hand hand(input);
  int framesHeld = 0;
  auto frame = [&] {
    hand.Step();
    engine.Frame();
    // Counted after the frame, so the frame of the press is included and the frame of the release
    // is not: 0.5 s x 60 gives exactly 30.
    if (input.KeyHeld(engine::Key::W)) ++framesHeld;
  };
  hand.PressKey(engine::Key::W, 0.5);
  frame();
  EXPECT_TRUE(input.KeyWentDown(engine::Key::W));
  while (hand.Busy()) frame();
  EXPECT_TRUE(input.KeyWentUp(engine::Key::W));
  EXPECT_EQ(framesHeld, 30) << "half a second at 60 frames a second";
  // A press of no time still spans a frame.
  hand.PressKey(engine::Key::Space);
  frame();
  EXPECT_TRUE(input.KeyHeld(engine::Key::Space));
  frame();
  EXPECT_TRUE(input.KeyWentUp(engine::Key::Space));
  // Cancelled mid-hold, the key is let go.
  hand.PressKey(engine::Key::W, 10);
  frame();
  hand.Cancel();
  frame();
  EXPECT_TRUE(input.KeyWentUp(engine::Key::W));
  EXPECT_FALSE(input.KeyHeld(engine::Key::W));
  EXPECT_FALSE(hand.Busy());
}

}  // namespace
}  // namespace game_app
