/*
 * Hands made-up SDL events to TranslateEvent and checks the engine events that come out, with no
 * window open. The two helpers fill in just the fields a test needs and leave the rest zero.
 * TranslateEvent also takes the window's size and its drawable size, and the pointer tests work
 * out by hand how positions are scaled and flipped between them. An empty result means that the
 * event is to be ignored. Key names are checked separately through KeyFromScancode.
 */
#include "platform/window/sdl_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// `which` tells the mouse the event came from; the default of 0 stands for an ordinary one, unlike
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL sets `repeat` to a nonzero value on the key-down events it sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, MouseIsThePointerWithScreenYUp) {
  const ivec2 size{540, 960};
  // With equal sizes there is no scaling, only the flip: 960 - 1 - 0 = 959.
  const auto down = TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), size, size);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(down->button, 0);
  EXPECT_EQ(down->position, vec2(10, 959));  // the top row of the window is the top of the screen
  // The window's bottom row, 959, becomes 0. The right button becomes 1, though SDL's own number
  // for it is 3.
  const auto up = TranslateEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 959), size, size);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(up->button, 1);
  EXPECT_EQ(up->position, vec2(0, 0));
  // The extra side buttons have no engine counterpart, so the press gives no event.
  EXPECT_FALSE(TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), size, size));
}

TEST(SdlInputTest, HighDensityWindowsReportDrawablePixels) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  // The drawable is twice the window's size, so (100, 50) becomes (200, 100) before the flip.
  // Flipping first would give another row.
  const auto e = TranslateEvent(move, {540, 960}, {1080, 1920});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::PointerMove);
  EXPECT_EQ(e->position, vec2(200, 1919 - 100));
}

TEST(SdlInputTest, TouchIsThePrimaryPointerAndItsMadeUpMouseIsDropped) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // SDL gives finger positions as fractions of the window: 0.5 * 400 = 200 across and 0.25 * 800 =
  // 200 down, which flips to 799 - 200 = 599.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  const auto e = TranslateEvent(finger, {400, 800}, {400, 800});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(e->button, 0);
  EXPECT_EQ(e->position, vec2(200, 599));
  // SDL also reports the touch as a left click; taking both would press twice.
  EXPECT_FALSE(TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200, SDL_TOUCH_MOUSEID),
                              {400, 800}, {400, 800}));
}

TEST(SdlInputTest, KeysByTheirPlaceOnTheKeyboard) {
  struct Case {
    SDL_Scancode code;
    std::string_view name;
  };
  // Zero is tested apart from 1 and 9 because SDL numbers it after 9, so mapping the digits as one
  // run from 0 would get it wrong.
  for (const Case& c : std::vector<Case>{{SDL_SCANCODE_A, "A"},
                                         {SDL_SCANCODE_W, "W"},
                                         {SDL_SCANCODE_Z, "Z"},
                                         {SDL_SCANCODE_1, "1"},
                                         {SDL_SCANCODE_9, "9"},
                                         {SDL_SCANCODE_0, "0"},
                                         {SDL_SCANCODE_F5, "F5"},
                                         {SDL_SCANCODE_F12, "F12"},
                                         {SDL_SCANCODE_SPACE, "Space"},
                                         {SDL_SCANCODE_LCTRL, "LeftControl"},
                                         {SDL_SCANCODE_RALT, "RightAlt"},
                                         {SDL_SCANCODE_UP, "UpArrow"},
                                         {SDL_SCANCODE_LEFT, "LeftArrow"},
                                         {SDL_SCANCODE_ESCAPE, "Escape"}}) {
    const std::optional<Key> key = KeyFromScancode(c.code);
    // Stops here when there is no key, since the next line reads the optional's value.
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(KeyName(*key), c.name);
  }
  // The keypad's 5 gives no key; it is not taken for the 5 of the top row.
  EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_KP_5));
}

TEST(SdlInputTest, AHeldKeyIsOnePress) {
  const auto down = TranslateEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), {1, 1}, {1, 1});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
  EXPECT_EQ(down->key, Key::Space);
  // The last argument marks this as an automatic repeat, which must not become a second press.
  EXPECT_FALSE(TranslateEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1), {1, 1}, {1, 1}));
  const auto up = TranslateEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE), {1, 1}, {1, 1});
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, InputEvent::Kind::KeyUp);
}

}  // namespace
}  // namespace engine
