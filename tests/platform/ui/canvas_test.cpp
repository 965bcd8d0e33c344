#include "platform/core/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_hit_test.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddElement;

void ExpectNear(vec3 actual, vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// A 2 x 0.5 panel whose bottom centre stands at `at`, as a bar over a unit's head.
Canvas& AddWorldCanvas(World& w, vec3 at) {
  SceneObject& o = w.CreateObject("Bar");
  o.SetActive(false);  // as a scene file builds it: fields first
  o.GetTransform().SetPosition(at);
  auto& rect = o.AddComponent<RectTransform>();
  rect.sizeDelta = {2, 0.5f};
  rect.pivot = {0.5f, 0};
  auto& canvas = o.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::World;
  o.SetActive(true);
  return canvas;
}

TEST(WorldCanvas, LaysOutItsElementsInWorldUnitsWhereItsTransformPutsIt) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& canvas = AddWorldCanvas(w, {3, 2, 5});
  // A fill inset by 0.1 on each side, and a 0.2 square in the top-right corner.
  RectTransform& fill = AddElement(w, canvas.GetTransform(), "Fill", {0, 0}, {1, 1}, {0, 0}, {-0.2f, -0.2f});
  RectTransform& icon = AddElement(w, canvas.GetTransform(), "Icon", {1, 1}, {1, 1}, {0, 0}, {0.2f, 0.2f}, {1, 1});
  for (ivec2 screen : {ivec2(1080, 1920), ivec2(1280, 720)}) {
    Screen::SetSize(screen);
    engine.Frame();
    ExpectNear(canvas.GetTransform().Position(), {3, 2, 5});
    ExpectNear(canvas.GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(canvas.Size(), vec2(2, 0.5f));
    ExpectNear(fill.WorldCorners()[0], {2.1f, 2.1f, 5});
    ExpectNear(fill.WorldCorners()[2], {3.9f, 2.4f, 5});
    ExpectNear(icon.GetTransform().Position(), {4, 2.5f, 5});
  }
  // Scaled and turned with its object (a bar on a grown token), the layout goes along.
  canvas.GetTransform().SetLocalScale({2, 2, 2});
  canvas.GetTransform().SetEulerAngles({0, 90, 0});
  engine.Frame();
  ExpectNear(fill.WorldCorners()[0], {3, 2.2f, 5 + 1.8f});
  ExpectNear(icon.GetTransform().Position(), {3, 3, 5 - 2});
  // Resizing the panel moves what is anchored to its edges.
  canvas.GetComponent<RectTransform>()->sizeDelta = {4, 0.5f};
  engine.Frame();
  ExpectNear(icon.GetTransform().Position(), {3, 3, 5 - 4});
}

TEST(WorldCanvas, TakesNoClicksAndIsLeftToTheWorldsDrawing) {
  Engine engine;
  World& w = engine.GetWorld();
  // A button the size of the whole reference screen, if its units were screen pixels.
  Canvas& canvas = AddWorldCanvas(w, {0, 0, 0});
  RectTransform& rect = AddElement(w, canvas.GetTransform(), "Button", {0, 0}, {0, 0}, {0, 0}, {2000, 2000});
  rect.Owner().AddComponent<Image>();
  rect.Owner().AddComponent<Button>();
  engine.Frame();
  EXPECT_EQ(ButtonAt(w, {1, 1}), nullptr);
  EXPECT_TRUE(CanvasesInDrawOrder(w).empty());
  canvas.renderMode = CanvasRenderMode::Screen;
  EXPECT_EQ(CanvasesInDrawOrder(w).size(), 1u);
}

TEST(WorldCanvas, FacesTheViewerOnlyWhenAsked) {
  Engine engine;
  World& w = engine.GetWorld();
  Canvas& canvas = AddWorldCanvas(w, {1, 2, 3});
  canvas.GetTransform().SetEulerAngles({0, 90, 0});
  canvas.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& eye = w.CreateObject("Eye");
  eye.GetTransform().SetPosition({0, 10, -10});
  eye.GetTransform().SetEulerAngles({45, 0, 0});
  const vec3 corner(1, 0.5f, 0);  // a point of the panel, in its own units
  auto drawn = [&](const Transform* viewer) { return vec3(canvas.DrawnPose(viewer) * vec4(corner, 1)); };
  ExpectNear(drawn(&eye.GetTransform()), canvas.GetTransform().TransformPoint(corner));
  canvas.faceCamera = true;
  // Turned like the eye, so the panel's right and up are the eye's; position and scale kept.
  ExpectNear(drawn(&eye.GetTransform()), vec3(1, 2, 3) + eye.GetTransform().Right() * 2.0f + eye.GetTransform().Up() * 1.0f);
  ExpectNear(drawn(nullptr), canvas.GetTransform().TransformPoint(corner));
  // The transform itself keeps its own rotation.
  ExpectNear(canvas.GetTransform().EulerAngles(), {0, 90, 0});
}

}  // namespace
}  // namespace engine
