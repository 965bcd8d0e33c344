/*
 * Opens a real window and checks the traffic between SDL and the engine: the window's size reaches
 * Screen, and SDL events become frame input. SetUp installs the input service, opens the presenter
 * and attaches it to the engine. The tests then change the window or push SDL events, call
 * PumpEvents to pass them on, and run a frame before reading the input.
 */
#include "platform/window/presenter.h"

#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "tests/support/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

class WindowPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    input = &InstallInput(engine);
    std::string error;
    WindowOptions options;
    options.size = {320, 480};
    presenter = Presenter::Open(options, std::string(GAME_SOURCE_DIR) + "/assets", error);
    ASSERT_TRUE(presenter) << error;
    presenter->Attach(engine);
  }

  Engine engine;
  InputService* input = nullptr;
  std::unique_ptr<Presenter> presenter;
};

TEST_F(WindowPresenterTest, TheScreenIsTheWindowAndFollowsItsSize) {
  EXPECT_EQ(Screen::Size(), presenter->DrawSize());
  SDL_SetWindowSize(presenter->Window(), 400, 300);
  // The window system may apply the new size late, so events are pumped until it arrives, for at
  // most 100 waits of 10 ms, about a second.
  for (int i = 0; i < 100 && Screen::Size() != ivec2(400, 300); ++i) {
    SDL_Delay(10);
    presenter->PumpEvents(engine);
  }
  EXPECT_EQ(Screen::Size(), ivec2(400, 300));
}

TEST_F(WindowPresenterTest, WindowEventsBecomeTheFramesInput) {
  // The display's own events of a new window (the pointer entering it) come first.
  for (int i = 0; i < 10; ++i) {
    SDL_Delay(10);
    presenter->PumpEvents(engine);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  // Ties the made-up event to this presenter's window.
  key.key.windowID = SDL_GetWindowID(presenter->Window());
  // SDL returns 1 when the event is queued, 0 when a filter drops it and a negative number on
  // error.
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = key.key.windowID;
  move.motion.x = 10;
  move.motion.y = 20;
  ASSERT_EQ(SDL_PushEvent(&move), 1);
  ASSERT_TRUE(presenter->PumpEvents(engine));
  engine.Frame();
  EXPECT_TRUE(input->KeyWentDown(Key::W));
  EXPECT_GT(input->Axis(InputAxis::Vertical), 0.0f);
  // Window y runs down from the top and pointer y runs up from the bottom: in a screen 480 high,
  // 20 becomes 480 - 1 - 20 = 459. WindowPointOf turns it back.
  EXPECT_EQ(input->PointerPosition(), vec2(10, static_cast<float>(Screen::Height()) - 1 - 20));
  EXPECT_EQ(presenter->WindowPointOf(input->PointerPosition()), vec2(10, 20));

  // Replays and screenshots see only closing and resizing.
  key.type = SDL_KEYUP;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_TRUE(presenter->PumpEvents(engine, false));
  engine.Frame();
  // With false passed, the key's release was dropped, so W still counts as held.
  EXPECT_TRUE(input->KeyHeld(Key::W));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // A false result is how the caller learns that the window is to close.
  EXPECT_FALSE(presenter->PumpEvents(engine));
}

}  // namespace
}  // namespace engine
