#include "app/autoplay/hand.h"
#include "platform/input/input_service.h"

#include <gtest/gtest.h>

namespace game_app {
namespace {

TEST(Hand, PlaysADragAFrameAtATimeAndLiftsAPointerLeftDownWhenCancelled) {
  engine::Engine engine;
  engine::InputService& input = engine::InstallInput(engine);
  Hand hand(input);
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

}  // namespace
}  // namespace game_app
