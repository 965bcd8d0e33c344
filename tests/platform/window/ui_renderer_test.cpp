/*
 * Draws images, labels and a button offscreen and checks them by counting the pixels near a given
 * colour. SetUp opens the presenter and builds the canvas, Element adds an object of a given size
 * to it, and Count runs a frame and reads the picture back. Because Count runs the frame itself,
 * changes to a component and queued pointer events show up in the next Count call.
 */
#include "platform/window/ui_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pointer.h"
#include "platform/window/presenter.h"
#include "tests/support/display.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 200 x 200 canvas on a 200 x 200 offscreen screen, so canvas pixels are screen pixels.
class WindowInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    std::string error;
    presenter = OpenOffscreenPresenter(engine, error);
    ASSERT_TRUE(presenter) << error;
    canvas = &engine.GetWorld().CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceResolution = {200, 200};
    canvas->AddComponent<RectTransform>();
  }
  SceneObject& Element(vec2 size) {
    SceneObject& o = engine.GetWorld().CreateObject("Element", &canvas->GetTransform());
    o.AddComponent<RectTransform>().sizeDelta = size;
    return o;
  }
  // Pixels of the next frame that are near `color`.
  int Count(vec3 color) {
    engine.Frame();
    const RgbaImage image = presenter->ReadPixels();
    int n = 0;
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x) {
        const uint32_t p = image.At(x, y);
        // The pixel is packed with red in the highest byte; the alpha in the lowest is left out.
        const vec3 c(static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF));
        // The distance is taken between colours scaled to 0..1. The limit of 0.2 lets in slightly
        // blended pixels yet keeps white apart from the 0.8 grey of a held button, which is about
        // 0.35 away.
        n += glm::length(c / 255.0f - color) < 0.2f;
      }
    return n;
  }

  Engine engine;
  std::unique_ptr<Presenter> presenter;
  SceneObject* canvas = nullptr;
};

TEST_F(WindowInterfaceTest, ImagesFillTheirShareAndFadeWithTheirGroup) {
  SceneObject& bar = Element({100, 40});
  Image& image = bar.AddComponent<Image>();
  image.color = {0, 1, 0, 1};
  const int whole = Count({0, 1, 0});
  // The bar covers 100 * 40 = 4000 pixels; the tolerance leaves room for its edges.
  EXPECT_NEAR(whole, 100 * 40, 300);
  image.SetFillAmount(0.25f);
  // A quarter of the width is filled: 25 * 40 = 1000 pixels.
  EXPECT_NEAR(Count({0, 1, 0}), 25 * 40, 150);
  // The group sits on the canvas object, so its alpha of 0 must reach the bar below it.
  canvas->AddComponent<CanvasGroup>().SetAlpha(0);
  EXPECT_EQ(Count({0, 1, 0}), 0);
}

TEST_F(WindowInterfaceTest, RichTextShowsEachRunInItsColour) {
  Label& label = Element({200, 60}).AddComponent<Label>();
  label.fontSize = 40;
  label.color = {0, 0, 1, 1};
  // The tag colours HOT red; COLD, outside it, keeps the label's own blue.
  label.SetText("<color=#FF0000>HOT</color> COLD");
  EXPECT_GT(Count({1, 0, 0}), 60);
  EXPECT_GT(Count({0, 0, 1}), 60);
  label.SetText("COLD");
  EXPECT_EQ(Count({1, 0, 0}), 0);
}

TEST_F(WindowInterfaceTest, OutlineAndShadowAreDrawnOnlyWhileTheirColourShows) {
  Label& label = Element({200, 80}).AddComponent<Label>();
  label.fontSize = 48;
  label.bold = true;
  label.color = {0, 0, 1, 1};
  label.SetText("HOLD");
  // Kept to compare with the last count, after the outline and shadow have been turned off again.
  const int bare = Count({0, 0, 1});
  EXPECT_GT(bare, 200);
  EXPECT_EQ(Count({1, 0, 0}), 0);
  label.outlineWidth = 3;
  label.outlineColor = {1, 0, 0, 1};
  EXPECT_GT(Count({1, 0, 0}), 150);  // a ring round every glyph
  // The width stays 3: an alpha of 0 is enough to hide the outline.
  label.outlineColor.w = 0;
  label.shadowColor = {0, 1, 0, 1};
  // Positive y is up, so -4 moves the shadow down.
  label.shadowOffset = {4, -4};
  EXPECT_GT(Count({0, 1, 0}), 60);  // the shadow peeks out below and to the right
  EXPECT_EQ(Count({1, 0, 0}), 0);
  label.shadowColor.w = 0;
  EXPECT_EQ(Count({0, 1, 0}), 0);
  EXPECT_NEAR(Count({0, 0, 1}), bare, bare / 10);
}

TEST_F(WindowInterfaceTest, AHeldButtonShowsItsPressedSpriteOrElseADarkerShade) {
  InputService& input = InstallInput(engine);
  InstallUiPointer(engine);
  SceneObject& element = Element({100, 40});
  element.AddComponent<Image>().color = {1, 1, 1, 1};
  Button& button = element.AddComponent<Button>();
  Sprite pressed;
  pressed.color = {1, 0, 0, 1};  // a plain block, so the swap shows as its colour
  button.pressedSprite.Reset(&pressed);
  EXPECT_NEAR(Count({1, 1, 1}), 100 * 40, 300);
  // The middle of the screen, where the element stands. The event waits in the queue until the
  // frame that the next Count runs.
  input.Push(InputEvent::PointerDown({100, 100}));
  EXPECT_NEAR(Count({1, 0, 0}), 100 * 40, 300);
  EXPECT_EQ(Count({1, 1, 1}), 0);
  // Cleared while the button is still held, so with no new event the white image must now be drawn
  // at 0.8 of its brightness.
  button.pressedSprite.Reset();
  EXPECT_NEAR(Count({0.8f, 0.8f, 0.8f}), 100 * 40, 300);
  input.Push(InputEvent::PointerUp({100, 100}));
  EXPECT_NEAR(Count({1, 1, 1}), 100 * 40, 300);
}

}  // namespace
}  // namespace engine
