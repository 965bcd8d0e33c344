/*
 * Feeds pointer events to two buttons on one canvas and checks which of their click listeners run.
 * The fixture builds the scene, and each test queues events with Push and then calls
 * engine.Frame(), which handles them. Listeners append a button's name to `clicks`, so that vector
 * shows both whether a click came and from which button.
 */
#include "platform/ui/ui_pointer.h"

#include "platform/ui/image.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class UiPointerTest : public ::testing::Test {
 protected:
  UiPointerTest() {
    Canvas& canvas = test::AddCanvas(engine.GetWorld(), "Canvas");
    for (int i = 0; i < 2; ++i) {
      RectTransform& r = test::AddElement(engine.GetWorld(), canvas.GetTransform(), i ? "B" : "A", {0.5f, 0.5f},
                                          {0.5f, 0.5f}, {i ? 300.0f : -300.0f, 0}, {200, 100});
      r.Owner().AddComponent<Image>();
      Button& b = r.Owner().AddComponent<Button>();
      b.onClick.AddListener([this, i] { clicks.push_back(i ? "B" : "A"); });
    }
    engine.Frame();
  }
  void Push(InputEvent e) { input.Push(e); }

  Engine engine;
  // Must stay below `engine`: members are initialised in declaration order, and both installers
  // take the engine.
  InputService& input = InstallInput(engine);
  UiPointer& ui = InstallUiPointer(engine);
  std::vector<std::string> clicks;
  // The button centres: the anchor is the screen's middle, (540, 960), and the offsets of -300 and
  // 300 give x = 240 and 840.
  const vec2 overA{240, 960};
  const vec2 overB{840, 960};
};

TEST_F(UiPointerTest, PressAndReleaseOverTheSameButtonClicksIt) {
  Push(InputEvent::PointerDown(overA));
  engine.Frame();
  EXPECT_TRUE(clicks.empty());
  EXPECT_NE(ui.Pressed(), nullptr);
  Push(InputEvent::PointerUp(overA));
  engine.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiPointerTest, ReleasingElsewhereClicksNothing) {
  Push(InputEvent::PointerDown(overA));
  engine.Frame();
  Push(InputEvent::PointerUp(overB));
  engine.Frame();
  // This press lands below both buttons, so the release over B has no press on B to pair with.
  Push(InputEvent::PointerDown({540, 200}));
  Push(InputEvent::PointerUp(overB));
  engine.Frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerTest, ATapWithinOneFrameClicks) {
  Push(InputEvent::PointerDown(overB));
  Push(InputEvent::PointerUp(overB));
  engine.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

}  // namespace
}  // namespace engine
