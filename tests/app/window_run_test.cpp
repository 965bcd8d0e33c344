/*
 * Runs the windowed game as a whole and checks it from outside: screenshots of the shipped scenes,
 * a click and scripted taps on the privacy button, the seed behind a screenshot, and closing the
 * window. Each test fills in the fixture's options and passes them to RenderScreenshot,
 * StartWindowGame or RunWindow. Tests that hold the game themselves step it by pumping events and
 * then running a frame. The data folder belongs to the fixture, so an agreement stored by one test
 * does not carry over to the next. Results are read from pixels, the settings store, the list of
 * scenes or the random generator.
 */
#include "app/window_run.h"

#include "platform/app/application.h"
#include "platform/app/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/window/world_renderer.h"
#include "tests/platform/scene/scene_fixture.h"
#include "tests/support/display.h"
#include "tests/support/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace game_app {
namespace {

// These need a display; ctest runs them on a virtual one (xvfb-run) as well.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    options.dataDir = folder.Path().string();
  }
  // The game sets the process's frame rate; later tests expect the default.
  void TearDown() override { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }

  engine::TempFolder folder;
  CommandLine options;
};

// Packs a 0..1 colour as 0xRRGGBBAA with full alpha, the layout the image's pixels are compared
// in: (1, 0.5, 0) becomes 0xFF8000FF, as 127.5 rounds to 128. The clamp keeps a channel above 1
// from spilling into its neighbour's byte.
uint32_t Packed(engine::vec4 c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return (byte(c.x) << 24) | (byte(c.y) << 16) | (byte(c.z) << 8) | 0xFF;
}

TEST_F(WindowTest, EveryShippedSceneShowsAfterItsFirstSecond) {
  const std::filesystem::path scenes = std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "scenes";
  int shown = 0;
  // Scenes are found by listing the folder, so a newly added one is tested without a change here.
  for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    options.scene = name;
    options.atFrame = 60;
    std::vector<std::string> errors;
    bool badCommandLine = false;
    const std::optional<engine::RgbaImage> image = RenderScreenshot(options, errors, badCommandLine);
    ASSERT_TRUE(image) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(image->size, engine::WindowOptions::kPortrait);
    std::set<uint32_t> colors;
    // Every second pixel both ways is a quarter of the picture; 24 different colours among them
    // rule out a blank or flat one.
    for (int y = 0; y < image->size.y; y += 2)
      for (int x = 0; x < image->size.x; x += 2) colors.insert(image->At(x, y));
    EXPECT_GE(colors.size(), 24u);
    // The middle of the picture must have something drawn over the background.
    EXPECT_NE(image->At(image->size.x / 2, image->size.y / 2), Packed(engine::WorldRenderer::kClearColor));
    ++shown;
  }
  // Without this, a folder with no scenes would pass, because the loop would check nothing.
  EXPECT_GE(shown, 3);
}

TEST_F(WindowTest, AClickReachesTheButtonDrawnThere) {
  engine::WindowOptions window;
  window.offscreen = true;
  std::vector<std::string> errors;
  bool badCommandLine = false;
  std::unique_ptr<WindowGame> g = StartWindowGame(options, window, errors, badCommandLine);
  ASSERT_TRUE(g) << (errors.empty() ? "" : errors.front());
  auto frame = [&] {
    g->presenter->PumpEvents(g->engine);
    g->engine.Frame();
  };
  for (int i = 0; i < 30; ++i) frame();
  engine::Button* agree = nullptr;
  for (engine::Button* b : g->engine.GetWorld().FindObjectsOfType<engine::Button>())
    if (b->Owner().Name() == "AgreeButton") agree = b;
  ASSERT_NE(agree, nullptr) << "the privacy window is not showing";
  const std::array<engine::vec3, 4> corners = agree->GetComponent<engine::RectTransform>()->WorldCorners();
  const engine::vec2 centre = engine::vec2(corners[0] + corners[2]) * 0.5f;
  // The hit test must already find this button at its centre. If something covered it, the click
  // further down would fail for a reason that has nothing to do with the event queue.
  ASSERT_EQ(engine::ButtonAt(g->engine.GetWorld(), centre), agree);

  // The button's own colour is what the window drew at that point, shaded by its picture's
  // light from above: the same hue, a little darker.
  const engine::RgbaImage image = g->presenter->ReadPixels();
  const engine::Image* face = agree->GetComponent<engine::Image>();
  engine::vec4 expected = face->color;
  if (const engine::Sprite* s = face->sprite.Get()) expected *= s->color;
  // UI points count up from the bottom and image rows down from the top: in a picture 960 high, y
  // = 270 is row 689.
  const int row = image.size.y - 1 - static_cast<int>(centre.y);
  const float left = corners[0].x + (corners[1].x - corners[0].x) * 0.15f;  // on the face, clear of the label
  const uint32_t drawn = image.At(static_cast<int>(left), row);
  const engine::vec3 want = engine::vec3(expected) * 255.0f;
  const engine::vec3 got(static_cast<float>(drawn >> 24), static_cast<float>((drawn >> 16) & 0xFF), static_cast<float>((drawn >> 8) & 0xFF));
  // The one factor that best scales want to got. With want (100, 200, 50) and got (90, 180, 45) it
  // is 47250 / 52500 = 0.9. The loop below then holds each channel to that same factor, so a
  // change of hue fails even when the brightness is in range.
  const float shade = glm::dot(got, want) / glm::dot(want, want);
  EXPECT_GT(shade, 0.8f);
  EXPECT_LE(shade, 1.01f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i] * shade, 3) << "channel " << i;

  // Press and release there through the window's event queue.
  const engine::vec2 at = g->presenter->WindowPointOf(centre);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(g->presenter->Window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // A frame after each event makes the press and the release arrive in separate frames.
    frame();
  }
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("PrivacyAgreed"), 1);
  EXPECT_EQ(g->scenes.size(), 2u) << "agreeing goes on to the first level";
}

// A script made on the headless screen (1080 x 1920) taps the same button in the 540 x 960
// window of a screenshot.
TEST_F(WindowTest, AHeadlessScriptTapsTheSameButtonInASmallerWindow) {
  options.input = std::string(GAME_SOURCE_DIR) + "/tests/assets/agree.json";  // taps Agree at 1 s
  engine::WindowOptions window;
  window.offscreen = true;
  std::vector<std::string> errors;
  bool badCommandLine = false;
  std::unique_ptr<WindowGame> g = StartWindowGame(options, window, errors, badCommandLine);
  ASSERT_TRUE(g) << (errors.empty() ? "" : errors.front());
  // At 60 frames a second the tap at 1 s falls near frame 60, which leaves about 30 frames for the
  // next scene to load.
  for (int i = 0; i < 90; ++i) {
    g->presenter->PumpEvents(g->engine, false);
    g->engine.Frame();
  }
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("PrivacyAgreed"), 1);
  EXPECT_EQ(g->scenes.size(), 2u) << "agreeing goes on to the first level";
}

// Without --seed a screenshot draws from the same seed every time, so one command gives one
// picture: after an empty scene's frames the shared generator stands where that seed starts.
TEST_F(WindowTest, AScreenshotWithoutASeedDrawsFromTheDefaultSeed) {
  engine::testing::TempAssets assets;
  assets.Scene("A", R"({"objects": []})");
  options.assets = assets.Root().string();
  options.screenshot = (folder.Path() / "a.png").string();
  options.atFrame = 2;
  // Moves the generator to some other seed first, so the test cannot pass just because the default
  // seed was already in place.
  engine::Random::Seed(12345);
  std::vector<std::string> errors;
  bool badCommandLine = false;
  ASSERT_TRUE(RenderScreenshot(options, errors, badCommandLine)) << (errors.empty() ? "" : errors.front());
  // The next draw stands in for the generator's state; with 2^30 possible values, two different
  // states are very unlikely to agree by chance.
  const int drawn = engine::Random::Range(0, 1 << 30);
  engine::Random::Seed(static_cast<uint32_t>(kDefaultScreenshotSeed));
  EXPECT_EQ(drawn, engine::Random::Range(0, 1 << 30));
}

// SDL runs timer callbacks on a thread of its own, and pushing an event is allowed from there.
// Returning 0 cancels the timer, so it asks to quit only once.
Uint32 CloseWindow(Uint32, void*) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

TEST_F(WindowTest, ClosingTheWindowEndsInOrderAndKeepsWhatWasStored) {
  // A tap on Agree where the 540 x 960 window shows it, then the player closes the window.
  const std::filesystem::path script = folder.Path() / "tap.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game reads it.
  std::ofstream(script) << R"({"screen": [540, 960], "events": [{"t": 0.5, "pointer": "down", "x": 270, "y": 270},
                               {"t": 0.6, "pointer": "up", "x": 270, "y": 270}]})";
  options.input = script.string();
  // The timer is added before RunWindow starts anything, so its subsystem has to be up already.
  // SDL counts these starts, and the quit below gives this one back.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  // The 2.5 s run from here, so start-up uses some of them; the tap ends at 0.6 s of the script
  // and has to be over before the window closes.
  const SDL_TimerID timer = SDL_AddTimer(2500, CloseWindow, nullptr);
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(RunWindow(options, out), 0);
  std::fclose(out);
  SDL_RemoveTimer(timer);
  SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  // Opens the folder afresh instead of asking the current store, which shows that the value
  // reached the disk.
  EXPECT_EQ(engine::SettingsStore::OpenInFolder(folder.Path())->GetInt("PrivacyAgreed"), 1);
}

}  // namespace
}  // namespace game_app
