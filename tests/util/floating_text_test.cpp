/*
 * Drives a floating number label through a real engine: Init sets its text, place and direction,
 * and frames then move it, fade it and finally destroy it. The fixture puts the canvas group, the
 * label and the tested component on one object, so the tests can read the results from the first
 * two.
 */
#include "util/floating_text.h"

#include "platform/app/random.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/ui/label.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game {
namespace {

using engine::vec3;

class FloatingTextTest : public ::testing::Test {
 protected:
  FloatingTextTest() {
    group = &label.AddComponent<engine::CanvasGroup>();
    text = &label.AddComponent<engine::Label>();
    floating = &label.AddComponent<FloatingText>();
  }

  // Must stay declared before label, whose initializer already uses the engine.
  engine::Engine engine;
  engine::SceneObject& label = engine.GetWorld().CreateObject("Damage");
  engine::CanvasGroup* group = nullptr;
  engine::Label* text = nullptr;
  FloatingText* floating = nullptr;
};

TEST_F(FloatingTextTest, ShowsTheWholeNumberWithHalvesToEven) {
  struct Case {
    float v;
    const char* shown;
  } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {-0.5f, "0"}, {12.4f, "12"}, {99.6f, "100"}};
  for (const Case& c : cases) {
    floating->Init({0, 0, 0}, c.v);
    EXPECT_EQ(text->text, c.shown) << c.v;
  }
}

TEST_F(FloatingTextTest, RisesFadesAndIsGoneAfterItsFadeTime) {
  // A fixed seed makes the random direction the same on each run.
  engine::Random::Seed(7);
  floating->Init({1, 2, 3}, 10);
  EXPECT_EQ(label.GetTransform().Position(), vec3(1, 2, 3));
  const vec3 d = floating->moveDirection;
  EXPECT_NEAR(glm::length(d), 1.0f, 1e-6f);
  EXPECT_GT(d.y, 0.89f);  // (a, 1, b) with |a|, |b| <= 0.5
  EXPECT_EQ(floating->canvasGroup.Get(), group);

  engine::Ref<engine::SceneObject> alive(label);
  // Alpha goes 0.75, 0.5, 0.25, so the label outlives three frames.
  for (int frame = 1; frame <= 3; ++frame) {
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(group->Alpha(), 1 - 0.25f * static_cast<float>(frame));
    EXPECT_TRUE(alive);
  }
  // Read now, because the next frame destroys the label. It has moved for 0.75 s at speed 3, which
  // is 2.25 units.
  const vec3 at = label.GetTransform().Position();
  EXPECT_NEAR(glm::length(at - vec3(1, 2, 3)), 3 * 0.75f, 1e-4f);  // speed 3 along the direction
  engine.Frame(0.25);  // fully transparent, and destroyed at the end of that frame
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
