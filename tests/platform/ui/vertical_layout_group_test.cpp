#include "platform/ui/vertical_layout_group.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "tests/platform/ui/ui_test_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::AddElement;

// A 2 x 3 world panel standing on the origin, with a column that fills it: 0.2 of padding at
// the top and 0.1 between its children.
class Column : public ::testing::Test {
 protected:
  Column() {
    SceneObject& o = world.CreateObject("Panel");
    o.SetActive(false);
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = {2, 3};
    rect.pivot = {0.5f, 0};
    o.AddComponent<Canvas>().renderMode = CanvasRenderMode::World;
    o.SetActive(true);
    column = &AddElement(world, o.GetTransform(), "Column", {0, 0}, {1, 1}, {0, 0}, {0, 0}).Owner();
    auto& group = column->AddComponent<VerticalLayoutGroup>();
    group.spacing = 0.1f;
    group.paddingTop = 0.2f;
  }

  Transform& Child(const char* name, float height, float x = 0) {
    return AddElement(world, column->GetTransform(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {1, height})
        .GetTransform();
  }

  Engine engine;
  World& world = engine.GetWorld();
  SceneObject* column = nullptr;
};

TEST_F(Column, StacksItsActiveChildrenFromTheTopKeepingTheirX) {
  Transform& a = Child("A", 0.5f, 0.3f);
  Transform& hidden = Child("Hidden", 5);
  hidden.Owner().SetActive(false);
  Transform& b = Child("B", 1);
  engine.Frame();
  EXPECT_NEAR(a.Position().y, 3 - 0.2f - 0.25f, 1e-5f);
  EXPECT_NEAR(a.Position().x, 0.3f, 1e-5f);
  EXPECT_NEAR(b.Position().y, 3 - 0.2f - 0.5f - 0.1f - 0.5f, 1e-5f);
  // A child made at run time joins the column in the next pass, and stays put in later ones.
  Transform& c = Child("C", 0.5f);
  engine.Frame();
  const float below = 3 - 0.2f - 0.5f - 0.1f - 1 - 0.1f - 0.25f;
  EXPECT_NEAR(c.Position().y, below, 1e-5f);
  engine.Frame();
  EXPECT_NEAR(c.Position().y, below, 1e-5f);
  // A child that goes leaves no gap.
  a.Owner().SetActive(false);
  engine.Frame();
  EXPECT_NEAR(b.Position().y, 3 - 0.2f - 0.5f, 1e-5f);
  EXPECT_NEAR(c.Position().y, 3 - 0.2f - 1 - 0.1f - 0.25f, 1e-5f);
}

TEST_F(Column, ADisabledGroupLeavesItsChildrenToTheirAnchors) {
  column->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
  Transform& a = Child("A", 0.5f);
  engine.Frame();
  EXPECT_NEAR(a.Position().y, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
