#include "platform/window/world_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/window/presenter.h"
#include "tests/support/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

uint32_t Packed(vec4 c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return (byte(c.x) << 24) | (byte(c.y) << 16) | (byte(c.z) << 8) | 0xFF;
}

// A world seen by a camera 5 units behind the origin, drawn offscreen frame by frame.
class WindowDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    std::string error;
    presenter = OpenOffscreenPresenter(engine, error);
    ASSERT_TRUE(presenter) << error;
    SceneObject& eye = engine.GetWorld().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0, -5});
    eye.AddComponent<Camera>();
  }
  // Pixels of the last frame that are not the clear colour.
  int Covered() {
    engine.Frame();
    const RgbaImage image = presenter->ReadPixels();
    int n = 0;
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x) n += image.At(x, y) != Packed(WorldRenderer::kClearColor);
    return n;
  }
  RgbaImage NextFrame() {
    engine.Frame();
    return presenter->ReadPixels();
  }
  MeshRenderer& Quad(vec3 scale) {
    SceneObject& o = engine.GetWorld().CreateObject("Quad");
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = PrimitiveMesh::Quad;
    r.SetMaterial(&material);
    return r;
  }

  Material material;  // outlives the engine's objects
  Sprite picture;
  Engine engine;
  std::unique_ptr<Presenter> presenter;
};

TEST_F(WindowDrawingTest, DissolveEatsTheSurfaceAsItsAmountGrows) {
  material.SetMainColor({0.9f, 0.2f, 0.2f, 1});
  Quad({2, 2, 1});
  material.SetFloat("_DissolveAmount", 0);
  const int whole = Covered();
  EXPECT_GT(whole, 2000);
  material.SetFloat("_DissolveAmount", 0.5f);
  const int half = Covered();
  EXPECT_LT(half, whole * 9 / 10);
  EXPECT_GT(half, whole / 10);
  material.SetFloat("_DissolveAmount", 1.1f);
  EXPECT_EQ(Covered(), 0);
}

TEST_F(WindowDrawingTest, SolidMeshesCastShadowsWhenTheyAreSetTo) {
  Transform& eye = Camera::Main()->GetTransform();
  eye.SetPosition({0, 3, -6});
  eye.SetLocalEulerAngles({20, 0, 0});  // seeing the ground far beyond the block
  material.SetMainColor({1, 1, 1, 1});
  auto& ground = engine.GetWorld().CreateObject("Ground").AddComponent<MeshRenderer>();
  ground.mesh = PrimitiveMesh::Plane;
  ground.GetTransform().SetLocalScale({10, 1, 10});  // reaching far past the shadow map
  ground.SetMaterial(&material);
  SceneObject& block = engine.GetWorld().CreateObject("Block");
  block.GetTransform().SetPosition({0, 1.5f, 0});
  auto& box = block.AddComponent<MeshRenderer>();
  box.SetMaterial(&material);
  const RgbaImage shadowed = NextFrame();
  box.castShadows = false;
  const RgbaImage unshadowed = NextFrame();
  // The ground beside the block is darker where the block takes its light, and nowhere lighter.
  int darker = 0, lighter = 0;
  for (size_t i = 0; i < shadowed.pixels.size(); i += 4) {
    const int a = shadowed.pixels[i] + shadowed.pixels[i + 1] + shadowed.pixels[i + 2];
    const int b = unshadowed.pixels[i] + unshadowed.pixels[i + 1] + unshadowed.pixels[i + 2];
    darker += a < b - 30;
    lighter += a > b + 30;
  }
  EXPECT_GT(darker, 100);
  EXPECT_LT(darker, 1500);  // one block's shadow, not the whole ground
  EXPECT_EQ(lighter, 0);
}

TEST_F(WindowDrawingTest, ParticlesShowWhileTheEffectEmits) {
  auto& effect = engine.GetWorld().CreateObject("Sparks").AddComponent<ParticleEffect>();
  engine.RunFrames(10);
  ASSERT_TRUE(effect.IsEmitting());
  EXPECT_GT(Covered(), 50);
  effect.Stop();
  EXPECT_EQ(Covered(), 0);
}

TEST_F(WindowDrawingTest, ASpriteShowsOnlyInsideItsMask) {
  picture.size = {100, 100};  // one world unit
  SceneObject& sign = engine.GetWorld().CreateObject("Sign");
  auto& sprite = engine.GetWorld().CreateObject("Picture", &sign.GetTransform()).AddComponent<SpriteRenderer>();
  sprite.size = {3, 3};
  const int unmasked = Covered();
  EXPECT_GT(unmasked, 3000);
  auto& mask = sign.AddComponent<SpriteMask>();
  mask.sprite.Reset(&picture);
  const int masked = Covered();
  EXPECT_GT(masked, 0);
  EXPECT_LT(masked, unmasked / 5);
  // A mask picture fainter than its cut-off lets nothing through.
  picture.color.w = 0.1f;
  EXPECT_EQ(Covered(), 0);
}

TEST_F(WindowDrawingTest, ATrailFollowsAMovingObject) {
  SceneObject& missile = engine.GetWorld().CreateObject("Missile");
  auto& trail = missile.AddComponent<TrailRenderer>();
  trail.time = 10;
  trail.startWidth = trail.endWidth = 0.3f;
  EXPECT_EQ(Covered(), 0);  // nothing drawn before it moves
  for (int i = 0; i <= 10; ++i) {
    missile.GetTransform().SetPosition({-1.5f + 0.3f * static_cast<float>(i), 0, 0});
    engine.Frame();
  }
  EXPECT_GT(Covered(), 400);
  trail.SetEnabled(false);
  EXPECT_EQ(Covered(), 0);
}

TEST_F(WindowDrawingTest, ATrailShowsItsTextureAtTheMaterialsOffset) {
  // A straight trail across the view with dashes every half of the texture's width: moving the
  // offset by a dash's length looks the same, by half of it does not.
  material.SetMainTexture("textures/MissileTrail.png");
  SceneObject& missile = engine.GetWorld().CreateObject("Missile");
  auto& trail = missile.AddComponent<TrailRenderer>();
  trail.SetMaterial(&material);
  trail.time = 10;
  trail.startWidth = trail.endWidth = 0.6f;
  for (int i = 0; i <= 10; ++i) {
    missile.GetTransform().SetPosition({-1.5f + 0.3f * static_cast<float>(i), 0, 0});
    engine.Frame();
  }
  auto row = [&](float offset) {
    material.SetMainTextureOffset({offset, 0});
    const RgbaImage image = NextFrame();
    std::vector<int> green;
    for (int x = 0; x < image.size.x; ++x) green.push_back(static_cast<int>((image.At(x, image.size.y / 2) >> 16) & 0xFF));
    return green;
  };
  auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
    int sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum;
  };
  const std::vector<int> start = row(0);
  const int dashes = *std::max_element(start.begin(), start.end()) - *std::min_element(start.begin(), start.end());
  EXPECT_GT(dashes, 60) << "the dashes do not show";
  const int byHalfADash = difference(start, row(0.25f));
  const int byADash = difference(start, row(0.5f));
  EXPECT_GT(byHalfADash, 20 * byADash + 500);
}

}  // namespace
}  // namespace engine
