/*
 * Drives the monster scene in an offscreen window with made-up SDL events and checks how far the
 * orc moves. The fixture starts the game for each test and lets it run until the orc can be found.
 * The helpers only put key and finger events on SDL's queue; the game sees them when a later Frame
 * pumps that queue and steps the engine. Distances are differences between positions taken before
 * and after a stretch of engine time, so the tests do not depend on where the scene places the
 * orc.
 */
#include "app/window_run.h"

#include "modes/walking/walking_orc.h"
#include "platform/app/application.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_stick.h"
#include "tests/support/display.h"
#include "tests/support/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace game_app {
namespace {

// The monster scene in a real (offscreen) window, moved through the window's own event queue:
// keys from the keyboard, the stick with a finger.
class WindowMonsterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    options.dataDir = folder.Path().string();
    options.scene = "Monster";
    engine::WindowOptions window;
    window.offscreen = true;
    std::vector<std::string> errors;
    bool badCommandLine = false;
    g = StartWindowGame(options, window, errors, badCommandLine);
    ASSERT_TRUE(g) << (errors.empty() ? "" : errors.front());
    RunFor(0.6);  // loaded and faded in
    ASSERT_NE(Orc(), nullptr);
  }
  // GoogleTest calls this after a skipped or failed SetUp too, when g may still be null, so it
  // touches only the process-wide frame rate.
  void TearDown() override { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }

  game::WalkingOrc* Orc() { return g->engine.GetWorld().FindObjectOfType<game::WalkingOrc>(); }
  engine::vec3 At() { return Orc()->GetTransform().Position(); }
  // Events are pumped before the engine steps, so one pushed just before this call is there for
  // this very frame.
  void Frame() {
    g->presenter->PumpEvents(g->engine);
    g->engine.Frame();
  }
  // Counts engine time and stops after the first frame that reaches the duration, so it can run up
  // to a frame longer than asked.
  void RunFor(double seconds) {
    const double start = engine::Time::TimeSinceStart();
    while (engine::Time::TimeSinceStart() - start < seconds) Frame();
  }
  // SDL returns 1 only for an event it queued, 0 for one that was filtered out and a negative
  // number on error. A failed ASSERT here leaves Push, not the test that called it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(g->presenter->Window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    Push(e);
  }
  // A finger at a screen pixel (from the bottom-left).
  void Finger(Uint32 type, engine::vec2 screen) {
    // SDL gives touch positions as fractions of the window, unlike mouse positions: 270 in a
    // window 540 wide becomes 0.5.
    int w = 0, h = 0;
    SDL_GetWindowSize(g->presenter->Window(), &w, &h);
    const engine::vec2 at = g->presenter->WindowPointOf(screen);
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = SDL_GetWindowID(g->presenter->Window());
    e.tfinger.x = at.x / static_cast<float>(w);
    e.tfinger.y = at.y / static_cast<float>(h);
    Push(e);
  }

  engine::TempFolder folder;
  CommandLine options;
  std::unique_ptr<WindowGame> g;
};

TEST_F(WindowMonsterTest, TheArrowKeysWalkIt) {
  const engine::vec3 start = At();
  Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  RunFor(0.6);
  Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  RunFor(0.5);
  EXPECT_LT(At().x - start.x, -1.5f) << "right walks toward -x, which the camera shows on the right";
  const engine::vec3 mid = At();
  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  RunFor(0.6);
  Key(SDL_KEYUP, SDL_SCANCODE_W);
  RunFor(0.1);
  EXPECT_LT(At().z - mid.z, -1.5f);
}

TEST_F(WindowMonsterTest, TheOnScreenStickWalksItWhileAFingerHoldsIt) {
  auto* stick = g->engine.GetWorld().FindObjectOfType<engine::VirtualStick>();
  ASSERT_NE(stick, nullptr);
  const auto corners = stick->GetComponent<engine::RectTransform>()->WorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 100) and (300,
  // 300) give (200, 200), with a rim of 100.
  const engine::vec2 centre = engine::vec2(corners[0] + corners[2]) * 0.5f;
  const float rim = (corners[2].x - corners[0].x) * 0.5f;
  const engine::vec3 start = At();
  Finger(SDL_FINGERDOWN, centre);
  // The press gets a frame of its own at the centre before the finger moves.
  Frame();
  Finger(SDL_FINGERMOTION, centre + engine::vec2(0, rim));  // full "Vertical"
  RunFor(0.6);
  // Read while the finger is still down, since lifting it ends the push.
  EXPECT_GT(glm::length(stick->Value()), 0.9f);
  EXPECT_FALSE(Orc()->isAttacking) << "touching the stick is no attack";
  Finger(SDL_FINGERUP, centre + engine::vec2(0, rim));
  RunFor(0.2);
  EXPECT_LT(At().z - start.z, -1.5f);
  // The sideways limit grows with the walk: 2 units forward allow less than 0.6 sideways.
  EXPECT_LT(std::abs(At().x - start.x), 0.3f * std::abs(At().z - start.z)) << "it arcs a little while it turns";
  // Taken 0.2 s after the finger lifts, so slowing down within that time does not count as drift.
  const engine::vec3 stopped = At();
  RunFor(0.3);
  EXPECT_NEAR(glm::distance(At(), stopped), 0, 0.05f) << "and stops when the finger lifts";
}

}  // namespace
}  // namespace game_app
