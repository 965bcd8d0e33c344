#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddCanvas;
using test::AddElement;

void ExpectNear(vec3 actual, vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

TEST(RectTransform, AnchoredLayoutHoldsOnAnyScreen) {
  for (ivec2 size : {ivec2(1080, 1920), ivec2(540, 960), ivec2(1280, 720)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Engine engine;
    Screen::SetSize(size);
    World& w = engine.GetWorld();
    Canvas& canvas = AddCanvas(w, "HUD");
    const float s = canvas.ScaleFactor();
    // 40 pixels in from the top-right corner, 200 x 100, pivot on its top-right corner.
    RectTransform& corner = AddElement(w, canvas.GetTransform(), "Coins", {1, 1}, {1, 1}, {-40, -40}, {200, 100}, {1, 1});
    // A bar stretched along the bottom with 10 pixels of margin each side.
    RectTransform& bar = AddElement(w, canvas.GetTransform(), "Bar", {0, 0}, {1, 0}, {0, 30}, {-20, 60}, {0.5f, 0.5f});
    // A child in its parent's bottom-left corner.
    RectTransform& icon = AddElement(w, corner.GetTransform(), "Icon", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0});
    canvas.Layout();

    const vec2 screen = vec2(size);
    ExpectNear(corner.GetTransform().Position(), screen - 40.0f * s);
    ExpectNear(corner.WorldCorners()[0], screen - vec2(240, 140) * s);
    ExpectNear(icon.GetTransform().Position(), screen - vec2(240, 140) * s);
    EXPECT_NEAR(bar.Size().x, canvas.Size().x - 20, 1e-3f);
    ExpectNear(bar.WorldCorners()[0], vec2(10, 0) * s);
    ExpectNear(bar.WorldCorners()[2], vec2(screen.x - 10 * s, 60 * s));
    EXPECT_TRUE(corner.ContainsScreenPoint(screen - 100.0f * s));
    EXPECT_FALSE(corner.ContainsScreenPoint(screen - 20.0f * s));
  }
  // The reference screen is drawn at scale 1.
  Engine engine;
  EXPECT_FLOAT_EQ(AddCanvas(engine.GetWorld(), "C").ScaleFactor(), 1);
}

TEST(RectTransform, DirectMovesOfTheTransformAreKept) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& canvas = AddCanvas(w, "HUD");
  RectTransform& popup = AddElement(w, canvas.GetTransform(), "Popup", {0, 0}, {0, 0}, {100, 100}, {80, 40});
  // Game code puts a label at a screen point by its world position.
  popup.GetTransform().SetPosition({300, 700, 0});
  EXPECT_EQ(popup.AnchoredPosition(), vec2(300, 700));
  engine.Frame();  // the canvas lays out again
  ExpectNear(popup.GetTransform().Position(), {300, 700});
  // A copy made now starts where the original is.
  const Json written = FieldTypeOf<vec2>().write(FieldsOf(popup).FindField("anchoredPosition")->value, WriteContext());
  EXPECT_EQ(written, Json::parse("[300.0, 700.0]"));
  // Moved under a container elsewhere on the screen, keeping its place there.
  RectTransform& container = AddElement(w, canvas.GetTransform(), "Popups", {1, 1}, {1, 1}, {-300, -300}, {400, 400});
  popup.GetTransform().SetParent(&container.GetTransform(), true);
  engine.Frame();
  ExpectNear(popup.GetTransform().Position(), {300, 700});
  // The popup's anchors are the container's bottom-left corner, at (580, 1420) on the screen.
  EXPECT_EQ(popup.AnchoredPosition(), vec2(300 - 580, 700 - 1420));
  // And a set anchored position wins over the transform again.
  popup.SetAnchoredPosition({10, 20});
  ExpectNear(popup.GetTransform().Position(), {580 + 10, 1420 + 20});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RectTransform, ACanvasInsideACanvasIsLaidOutAsAnElement) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& outer = test::AddCanvas(w, "HUD");
  RectTransform& panel = test::AddElement(w, outer.GetTransform(), "Panel", {0, 0}, {0, 0}, {200, 300}, {100, 100});
  auto& inner = panel.Owner().AddComponent<Canvas>();
  inner.sortingOrder = 4;
  engine.Frame();
  EXPECT_FALSE(inner.IsRoot());
  EXPECT_EQ(vec2(panel.GetTransform().Position()), vec2(200, 300));
  EXPECT_EQ(panel.Size(), vec2(100, 100));
}

}  // namespace
}  // namespace engine
