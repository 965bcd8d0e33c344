#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_hit_test.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddCanvas;
using test::AddElement;

// A button of 200 x 200 canvas pixels centred at `at` with an image on it; counts its clicks.
Button& AddButton(World& w, Transform& parent, const char* name, vec2 at, int* clicks) {
  RectTransform& rect = AddElement(w, parent, name, {0, 0}, {0, 0}, at, {200, 200});
  rect.Owner().AddComponent<Image>();
  auto& b = rect.Owner().AddComponent<Button>();
  b.onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

TEST(UiHitTest, AButtonUnderAHigherCanvasWins) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& top = AddCanvas(w, "Popup", 5);  // made first, drawn last
  Canvas& bottom = AddCanvas(w, "HUD", 0);
  int topClicks = 0, bottomClicks = 0;
  Button& high = AddButton(w, top.GetTransform(), "Close", {500, 500}, &topClicks);
  Button& low = AddButton(w, bottom.GetTransform(), "Shop", {550, 550}, &bottomClicks);
  EXPECT_EQ(ButtonAt(w, {520, 520}), &high);
  EXPECT_EQ(ButtonAt(w, {640, 640}), &low);  // only the lower one is there
  EXPECT_EQ(ButtonAt(w, {50, 50}), nullptr);
  EXPECT_TRUE(PressAt(w, {520, 520}));
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);

  // Equal orders: the canvas made later is on top.
  top.sortingOrder = 0;
  EXPECT_EQ(ButtonAt(w, {520, 520}), &low);
  // Within a canvas the later sibling is on top; a child is over its parent.
  top.sortingOrder = 5;
  int childClicks = 0;
  Button& child = AddButton(w, high.GetTransform(), "Inner", {100, 100}, &childClicks);
  EXPECT_EQ(ButtonAt(w, {500, 500}), &child);
}

TEST(UiHitTest, BlockersGroupsAndInactiveElements) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& hud = AddCanvas(w, "HUD");
  Canvas& overlay = AddCanvas(w, "Overlay", 10);
  int clicks = 0;
  Button& play = AddButton(w, hud.GetTransform(), "Play", {500, 500}, &clicks);
  // A full-screen image over it stops presses...
  RectTransform& shade = AddElement(w, overlay.GetTransform(), "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image& shadeImage = shade.Owner().AddComponent<Image>();
  EXPECT_EQ(ButtonAt(w, {500, 500}), nullptr);
  // ...unless it is not a raycast target, or a group lets hits through, or it is hidden.
  shadeImage.raycastTarget = false;
  EXPECT_EQ(ButtonAt(w, {500, 500}), &play);
  shadeImage.raycastTarget = true;
  auto& group = overlay.Owner().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(ButtonAt(w, {500, 500}), &play);
  group.blocksRaycasts = true;
  shade.Owner().SetActive(false);
  EXPECT_EQ(ButtonAt(w, {500, 500}), &play);

  // A button that is not interactable takes the press and does nothing with it.
  play.interactable = false;
  EXPECT_EQ(ButtonAt(w, {500, 500}), nullptr);
  EXPECT_FALSE(PressAt(w, {500, 500}));
  play.interactable = true;
  hud.Owner().AddComponent<CanvasGroup>().interactable = false;
  EXPECT_FALSE(PressAt(w, {500, 500}));
  EXPECT_EQ(clicks, 0);
}

TEST(CanvasGroup, AlphasMultiplyDownTheSubtree) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& canvas = AddCanvas(w, "HUD");
  RectTransform& window = AddElement(w, canvas.GetTransform(), "Window", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform& panel = AddElement(w, window.GetTransform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform& icon = AddElement(w, panel.GetTransform(), "Icon", {0, 0}, {0, 0}, {0, 0}, {10, 10});
  Image& image = icon.Owner().AddComponent<Image>();
  image.color.w = 0.5f;
  auto& outer = window.Owner().AddComponent<CanvasGroup>();
  auto& inner = panel.Owner().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(GroupAlpha(icon.Owner()), 0.2f);
  EXPECT_FLOAT_EQ(GroupAlpha(window.Owner()), 0.5f);
  EXPECT_FLOAT_EQ(image.DrawnAlpha(), 0.1f);
  inner.SetAlpha(3);  // held at 1
  EXPECT_FLOAT_EQ(GroupAlpha(icon.Owner()), 0.5f);
  inner.ignoreParentGroups = true;
  inner.SetAlpha(0.4f);
  EXPECT_FLOAT_EQ(GroupAlpha(icon.Owner()), 0.4f);
  inner.SetEnabled(false);
  EXPECT_FLOAT_EQ(GroupAlpha(icon.Owner()), 0.5f);
}

TEST(Image, FillAmountIsHeldInRangeAndAlphaCrossFades) {
  Engine engine;
  auto& image = engine.GetWorld().CreateObject("Bar").AddComponent<Image>();
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(-0.5f);
  EXPECT_EQ(image.FillAmount(), 0);
  ReadContext ctx;
  FieldsOf(image).FindField("fillAmount")->type->read(FieldsOf(image).FindField("fillAmount")->value, Json(7), ctx);
  EXPECT_EQ(image.FillAmount(), 1);  // a designer's out-of-range value reads as the nearer end

  image.CrossFadeAlpha(0, 0, false);
  EXPECT_EQ(image.FadeAlpha(), 0);
  image.CrossFadeAlpha(1, 0.5f, false);
  engine.RunFrames(15);
  EXPECT_NEAR(image.FadeAlpha(), 0.5f, 1e-4f);
  engine.RunFrames(30);
  EXPECT_EQ(image.FadeAlpha(), 1);
}

}  // namespace
}  // namespace engine
