#include "platform/window/world_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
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
  // The pixels of the next frame near `color`, and their mean place in screen pixels (from the
  // bottom-left, as the camera gives them).
  std::pair<int, vec2> Find(vec3 color) {
    const RgbaImage image = NextFrame();
    int n = 0;
    vec2 sum{0, 0};
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x) {
        const uint32_t p = image.At(x, y);
        const vec3 c(static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF));
        if (glm::length(c / 255.0f - color) > 0.2f) continue;
        ++n;
        sum += vec2(static_cast<float>(x) + 0.5f, static_cast<float>(image.size.y - y) - 0.5f);
      }
    return {n, n ? sum / static_cast<float>(n) : sum};
  }
  // A world canvas of `size` units centred at `at`, with a red image filling it.
  Canvas& WorldPanel(vec3 at, vec2 size) {
    SceneObject& o = engine.GetWorld().CreateObject("Panel");
    o.SetActive(false);
    o.GetTransform().SetPosition(at);
    o.AddComponent<RectTransform>().sizeDelta = size;
    auto& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::World;
    SceneObject& fill = engine.GetWorld().CreateObject("Fill", &o.GetTransform());
    auto& rect = fill.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    fill.AddComponent<Image>().color = {1, 0, 0, 1};
    o.SetActive(true);
    return canvas;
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

TEST_F(WindowDrawingTest, ACameraOnPartOfTheScreenDrawsOnlyThereAndOnlyWhileEnabled) {
  // Out of the main camera's sight, in front of a second camera on the top-right quarter.
  material.SetMainColor({0.9f, 0.2f, 0.2f, 1});
  Quad({2, 2, 1}).GetTransform().SetPosition({50, 0, 0});
  SceneObject& o = engine.GetWorld().CreateObject("PartCamera");
  o.GetTransform().SetPosition({50, 0, -5});
  auto& part = o.AddComponent<Camera>();
  part.viewportRect = {0.5f, 0.5f, 0.5f, 0.5f};
  // The drawn pixels and their mean place, from the bottom-left.
  auto drawn = [&] {
    const RgbaImage image = NextFrame();
    int n = 0;
    vec2 sum{0, 0};
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x)
        if (image.At(x, y) != Packed(WorldRenderer::kClearColor)) {
          ++n;
          sum += vec2(static_cast<float>(x) + 0.5f, static_cast<float>(image.size.y - y) - 0.5f);
        }
    return std::pair<int, vec2>{n, n ? sum / static_cast<float>(n) : sum};
  };
  const auto [n, at] = drawn();
  ASSERT_GT(n, 100);
  const vec4 rect = vec4(part.PixelRect());
  EXPECT_NEAR(at.x, rect.x + rect.z / 2, 2);
  EXPECT_NEAR(at.y, rect.y + rect.w / 2, 2);
  part.SetEnabled(false);
  EXPECT_EQ(drawn().first, 0);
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

vec3 Rgb(uint32_t p) {
  return vec3(static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xFF), static_cast<float>((p >> 8) & 0xFF)) /
         255.0f;
}

TEST_F(WindowDrawingTest, TheSkyShadesUpFromItsHorizonAndFarSurfacesFadeIntoIt) {
  Camera& camera = *Camera::Main();  // looking level, so the horizon crosses the middle row
  camera.skyHorizon = {1, 0.8f, 0.2f, 1};
  camera.skyTop = {0.1f, 0.3f, 1, 1};
  const RgbaImage sky = NextFrame();
  const int h = sky.size.y;
  EXPECT_EQ(sky.At(10, h - 1), Packed(camera.skyHorizon));  // below the horizon: the horizon's colour
  EXPECT_EQ(sky.At(10, h / 2 + 2), Packed(camera.skyHorizon));
  // Bluer with every step up, to well past half way at the top edge (30 degrees up).
  float blue = Rgb(sky.At(10, h / 2)).z;
  for (int y = h / 2 - 10; y >= 0; y -= 10) {
    EXPECT_GT(Rgb(sky.At(10, y)).z, blue) << "row " << y;
    blue = Rgb(sky.At(10, y)).z;
  }
  EXPECT_GT(blue, 0.6f);
  EXPECT_LT(blue, 0.95f);

  // A red panel below the horizon, the same size on screen at any distance: whole before the
  // fog, half way into the horizon's colour in its middle, and gone past its end.
  material.SetMainColor({1, 0, 0, 1});
  MeshRenderer& panel = Quad({2, 2, 1});
  const auto shade = [&](float distance) {
    const float z = distance / std::sqrt(1.04f);
    const vec3 at = camera.GetTransform().Position() + vec3(0, -0.2f * z, z);
    panel.GetTransform().SetPosition(at);
    panel.GetTransform().SetLocalScale({0.4f * z, 0.4f * z, 1});
    const vec3 screen = camera.WorldToScreenPoint(at);
    return Rgb(NextFrame().At(static_cast<int>(screen.x), h - 1 - static_cast<int>(screen.y)));
  };
  const vec3 red = shade(15);
  ASSERT_GT(red.x, 0.5f);
  camera.fogStart = 10;
  camera.fogEnd = 20;
  const vec3 horizon(camera.skyHorizon);
  EXPECT_LT(glm::distance(shade(9), red), 0.01f);
  EXPECT_LT(glm::distance(shade(15), (red + horizon) * 0.5f), 0.02f);
  EXPECT_LT(glm::distance(shade(21), horizon), 0.01f);
  panel.SetEnabled(false);

  // Land below the horizon, from an eye 2 units up: its own green at the bottom edge (30 degrees
  // down, 4 units off), fading into the horizon's colour in the fog a few rows under the horizon.
  camera.skyGround = {0.1f, 0.9f, 0.1f, 1};
  camera.GetTransform().SetPosition({0, 2, -5});
  const RgbaImage land = NextFrame();
  const vec3 nearLand = Rgb(land.At(10, h - 1));
  EXPECT_GT(nearLand.y, 2 * nearLand.x);
  EXPECT_GT(nearLand.y, 2 * nearLand.z);
  EXPECT_LT(glm::distance(Rgb(land.At(10, h / 2 + 3)), horizon), 0.01f);  // over 100 units off
}

TEST_F(WindowDrawingTest, AShadowsEdgeFadesAndOpenGroundHasNoSpeckles) {
  Transform& eye = Camera::Main()->GetTransform();
  eye.SetPosition({0, 6, -7});
  eye.SetLocalEulerAngles({40, 0, 0});
  material.SetMainColor({0.9f, 0.9f, 0.9f, 1});
  // A thick ground that casts shadows as well as taking them: the case where a surface shadows itself.
  SceneObject& floor = engine.GetWorld().CreateObject("Ground");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.GetTransform().SetLocalScale({30, 1, 30});
  auto& ground = floor.AddComponent<MeshRenderer>();
  ground.SetMaterial(&material);
  SceneObject& block = engine.GetWorld().CreateObject("Block");
  block.GetTransform().SetPosition({0, 1, 0});
  block.GetTransform().SetLocalScale({1.5f, 2, 1.5f});
  auto& box = block.AddComponent<MeshRenderer>();
  box.SetMaterial(&material);
  box.castShadows = false;
  const RgbaImage open = NextFrame();
  ground.castShadows = false;
  const RgbaImage unshadowed = NextFrame();
  ground.castShadows = box.castShadows = true;
  const RgbaImage shadowed = NextFrame();

  // Lit flat ground is one colour wherever nothing stands between it and the light.
  const auto sum = [](const RgbaImage& image, size_t i) { return image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]; };
  int speckles = 0;
  for (size_t i = 0; i < open.pixels.size(); i += 4) speckles += std::abs(sum(open, i) - sum(unshadowed, i)) > 3;
  EXPECT_EQ(speckles, 0);

  // The block's shadow darkens the ground fully at its heart and through steps at its rim.
  int deepest = 0;
  for (size_t i = 0; i < shadowed.pixels.size(); i += 4) deepest = std::max(deepest, sum(unshadowed, i) - sum(shadowed, i));
  ASSERT_GT(deepest, 60);
  int rim = 0;
  std::vector<bool> levels(256);
  for (size_t i = 0; i < shadowed.pixels.size(); i += 4) {
    const int d = sum(unshadowed, i) - sum(shadowed, i);
    if (d > deepest / 8 && d < deepest * 7 / 8) {
      ++rim;
      levels[static_cast<size_t>(d * 255 / deepest)] = true;
    }
  }
  EXPECT_GT(rim, 40);
  EXPECT_GE(std::count(levels.begin(), levels.end(), true), 6);
}

TEST_F(WindowDrawingTest, ParticlesShowAtTheirSizeAndColourUntilTheLastIsGone) {
  auto& effect = engine.GetWorld().CreateObject("Puff").AddComponent<ParticleEffect>();
  effect.rateOverTime = 0;
  effect.burstCount = 1;
  effect.startSpeed = 0;
  effect.startLifetime = 2;
  effect.startColor = effect.endColor = {0, 0, 1, 1};
  effect.startSize = effect.endSize = 1;
  // One unit five units away in a 60 degree view of 200 pixels is about 35 pixels across; the
  // soft rim leaves a disc of a little less than that.
  const float side = 200 / (2 * std::tan(glm::radians(30.0f)) * 5);
  const auto [small, centre] = Find({0, 0, 1});
  EXPECT_GT(small, 0.1f * side * side);
  EXPECT_LT(small, 0.785f * side * side);
  EXPECT_LT(glm::distance(centre, vec2(100, 100)), 1.5f);
  effect.startSize = effect.endSize = 2;
  EXPECT_NEAR(Find({0, 0, 1}).first, 4 * small, small);
  effect.startColor = effect.endColor = {1, 0, 0, 1};
  EXPECT_EQ(Find({0, 0, 1}).first, 0);
  EXPECT_GT(Find({1, 0, 0}).first, small);

  // Stopped, the particle out lives on to the end of its life.
  effect.Stop();
  EXPECT_GT(Covered(), 0);
  engine.RunFrames(121);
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

TEST_F(WindowDrawingTest, AWorldCanvasShowsWhereItStandsUnlessSomethingNearerHidesIt) {
  constexpr vec3 kRed{1, 0, 0};
  const vec3 at{1, 0.5f, 0};
  WorldPanel(at, {1, 1});
  // Sparks beside it, drawn before it from buffers of their own.
  engine.GetWorld().CreateObject("Sparks").AddComponent<ParticleEffect>().GetTransform().SetPosition({-1.5f, -1, 0});
  const vec2 expected(Camera::Main()->WorldToScreenPoint(at));
  // One unit five units away in a 60 degree view of 200 pixels: about 35 x 35 pixels.
  const float side = 200 / (2 * std::tan(glm::radians(30.0f)) * 5);
  const auto [seen, centre] = Find(kRed);
  EXPECT_NEAR(seen, side * side, side * side * 0.15f);
  EXPECT_LT(glm::distance(centre, expected), 1.5f);

  // A solid wall between the camera and the panel hides it; behind the panel it does not.
  material.SetMainColor({0.5f, 0.5f, 0.5f, 1});
  MeshRenderer& wall = Quad({3, 3, 1});
  wall.GetTransform().SetPosition({1, 0.5f, -1});
  EXPECT_EQ(Find(kRed).first, 0);
  wall.GetTransform().SetPosition({1, 0.5f, 1});
  EXPECT_NEAR(Find(kRed).first, seen, seen / 20);
}

TEST_F(WindowDrawingTest, AWorldCanvasDrawsItsFillItsGroupsFadeAndItsText) {
  constexpr vec3 kRed{1, 0, 0};
  Canvas& canvas = WorldPanel({0, 0, 0}, {2, 1});
  Image& fill = *canvas.Owner().GetComponentInChildren<Image>();
  const auto [whole, centre] = Find(kRed);
  ASSERT_GT(whole, 1000);
  // A quarter of the bar is left, on its left.
  fill.SetFillAmount(0.25f);
  const auto [quarter, quarterCentre] = Find(kRed);
  EXPECT_NEAR(quarter, whole / 4, whole / 20);
  const float perUnit = 200 / (2 * std::tan(glm::radians(30.0f)) * 5);
  EXPECT_NEAR(quarterCentre.x, centre.x - 0.75f * perUnit, 1.5f);
  fill.SetFillAmount(1);

  // Turned edge-on it all but vanishes, unless it faces the camera.
  canvas.GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_LT(Find(kRed).first, whole / 20);
  canvas.faceCamera = true;
  EXPECT_NEAR(Find(kRed).first, whole, whole / 20);

  canvas.Owner().AddComponent<CanvasGroup>().SetAlpha(0);
  EXPECT_EQ(Find(kRed).first, 0);
  canvas.GetComponent<CanvasGroup>()->SetAlpha(1);

  // A label in world units: 0.5 units tall, about 17 pixels here, in its colour over the bar.
  SceneObject& text = engine.GetWorld().CreateObject("Text", &canvas.GetTransform());
  auto& rect = text.AddComponent<RectTransform>();
  rect.sizeDelta = {2, 1};
  Label& label = text.AddComponent<Label>();
  label.fontSize = 0.5f;
  label.color = {0, 0, 1, 1};
  label.SetText("HP 100");
  const auto [inked, inkCentre] = Find({0, 0, 1});
  EXPECT_GT(inked, 60);
  EXPECT_LT(glm::distance(inkCentre, centre), 4.0f);
}

}  // namespace
}  // namespace engine
