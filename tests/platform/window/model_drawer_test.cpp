/*
 * Renders a small two-part figure offscreen and judges the drawing by counting pixels, and also
 * runs a ModelDrawer by hand to count its draw calls. The constructor writes the figure to a
 * temporary folder and loads it through the asset library; SetUp then opens the presenter and adds
 * the camera. The tests place figures with Show, run a frame and read the picture back. Expected
 * counts are loose bounds or compare two frames of the same scene, so they don't hang on exact
 * rasterisation.
 */
#include "platform/window/model_drawer.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/scene/asset_library.h"
#include "tests/support/display.h"
#include "tests/support/gltf_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// The test figure (a red body, a green arm) read from a file, shown to a camera 5 units in front
// of it, drawn offscreen.
class WindowModelTest : public ::testing::Test {
 protected:
  // `folder` is declared before `library`, so its path exists when the library is built from it,
  // and it is destroyed after the library.
  WindowModelTest() : library(folder.Path()) {
    RegisterRenderAssetKinds(library);
    std::filesystem::create_directories(folder.Path() / "models");
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the library reads it below.
    std::ofstream(folder.Path() / "models" / "Figure.gltf") << testing::Figure().Text();
    ReadContext ctx;
    // Null when the load fails or gives another type. SetUp checks it, because gtest's ASSERT
    // macros can't be used in a constructor.
    figure = dynamic_cast<Model*>(library.Get("model", "Figure", ctx));
  }
  void SetUp() override {
    ASSERT_NE(figure, nullptr);
    if (!DisplayForTests()) GTEST_SKIP() << "no display to open a window on";
    std::string error;
    presenter = OpenOffscreenPresenter(engine, error);
    ASSERT_TRUE(presenter) << error;
    SceneObject& eye = engine.GetWorld().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0.5f, -5});
    eye.AddComponent<Camera>();
  }
  ModelRenderer& Show(vec3 at) {
    SceneObject& o = engine.GetWorld().CreateObject("Figure");
    // Kept inactive until the position and model are set, so that the renderer becomes active with
    // its model in place.
    o.SetActive(false);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<ModelRenderer>();
    r.model.Reset(figure);
    o.SetActive(true);
    return r;
  }
  // Pixels of the next frame whose colour is mostly red, and mostly green.
  std::pair<int, int> RedAndGreen() {
    engine.Frame();
    const RgbaImage image = presenter->ReadPixels();
    int red = 0, green = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
      // Each comparison adds 0 or 1. A pixel of (90, 20, 20) is red, since 90 is over both 60 and
      // 3 * 20; (90, 40, 40) is not, since 3 * 40 is 120. Greys and white never count.
      red += r > 60 && r > 3 * g && r > 3 * b;
      green += g > 30 && g > 3 * r && g > 3 * b;
    }
    return {red, green};
  }

  TempFolder folder;
  AssetLibrary library;
  Model* figure = nullptr;
  Engine engine;
  std::unique_ptr<Presenter> presenter;
};

TEST_F(WindowModelTest, AModelDrawsInItsVertexColoursWhereItsPartsStand) {
  ModelRenderer& r = Show({0, 0, 0});
  const auto [red, green] = RedAndGreen();
  EXPECT_GT(red, 1000);
  EXPECT_GT(green, 50);
  // The arm is a part of its own: moved away, it leaves the picture and the body stays.
  r.GetTransform().Find("Body/ArmL")->SetLocalPosition({100, 0, 0});
  const auto [redAfter, greenAfter] = RedAndGreen();
  EXPECT_EQ(greenAfter, 0);
  // The arm may have hidden some of the body, or touched its edges, so the red count may shift by
  // a tenth.
  EXPECT_NEAR(redAfter, red, red / 10);
  // A material tints the vertex colours: blue leaves no red.
  Material blue;
  blue.SetMainColor({0, 0, 1, 1});
  r.SetMaterial(&blue);
  // Red times blue is black, so the body is still drawn but has no red pixel.
  EXPECT_EQ(RedAndGreen().first, 0);
  r.SetMaterial(nullptr);
  r.SetEnabled(false);
  EXPECT_EQ(RedAndGreen().first, 0);
}

TEST_F(WindowModelTest, AModelCastsAShadowOnTheGroundWhenSetTo) {
  Transform& eye = Camera::Main()->GetTransform();
  eye.SetPosition({0, 3, -6});
  eye.SetLocalEulerAngles({20, 0, 0});
  Material white;
  white.SetMainColor({1, 1, 1, 1});
  auto& ground = engine.GetWorld().CreateObject("Ground").AddComponent<MeshRenderer>();
  ground.mesh = PrimitiveMesh::Plane;
  ground.SetMaterial(&white);
  ModelRenderer& shown = Show({0, 0.5f, 0});
  shown.GetTransform().SetLocalScale({2, 2, 2});
  // The two frames differ only in castShadows, so a pixel that is darker in the first one is in
  // shadow.
  engine.Frame();
  const RgbaImage shadowed = presenter->ReadPixels();
  shown.castShadows = false;
  engine.Frame();
  const RgbaImage unshadowed = presenter->ReadPixels();
  int darker = 0, lighter = 0;
  for (size_t i = 0; i < shadowed.pixels.size(); i += 4) {
    const int a = shadowed.pixels[i] + shadowed.pixels[i + 1] + shadowed.pixels[i + 2];
    const int b = unshadowed.pixels[i] + unshadowed.pixels[i + 1] + unshadowed.pixels[i + 2];
    // The sums run from 0 to 765; the margin of 30 ignores slight differences in shade.
    darker += a < b - 30;
    lighter += a > b + 30;
  }
  EXPECT_GT(darker, 100);
  EXPECT_EQ(lighter, 0);
}

TEST_F(WindowModelTest, ManyInstancesOfAMeshCostOneDraw) {
  ModelDrawer drawer;
  ASSERT_EQ(drawer.Error(), "");
  // Fifty figures in a grid of ten columns and five rows, all sharing the one loaded model.
  for (int i = 0; i < 50; ++i) Show({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
  auto pose = [](const SceneObject& o) { return o.GetTransform().LocalToWorld(); };
  drawer.Gather(engine.GetWorld(), pose);
  drawer.DrawDepth(glm::mat4(1));
  drawer.Draw({}, false);
  drawer.Draw({}, true);
  EXPECT_EQ(drawer.DrawCalls(), 4);  // body and arm, for the shadow and for the picture
  EXPECT_EQ(drawer.UploadedMeshes(), 2u);
  // A see-through one is drawn apart from the solid ones, and casts no shadow.
  Material glass;
  glass.SetMainColor({1, 1, 1, 0.5f});
  Show({0, 0, -2}).SetMaterial(&glass);
  drawer.Gather(engine.GetWorld(), pose);
  drawer.DrawDepth(glm::mat4(1));
  // The count starts afresh for the new gather, or it would stand at 6 here. The glass figure adds
  // nothing to the two shadow draws.
  EXPECT_EQ(drawer.DrawCalls(), 2);
  drawer.Draw({}, false);
  drawer.Draw({}, true);
  // Two shadow draws, two for the solid body and arm, and two for the glass ones. The glass figure
  // reuses the meshes already uploaded, so that count stays at 2.
  EXPECT_EQ(drawer.DrawCalls(), 6);
  EXPECT_EQ(drawer.UploadedMeshes(), 2u);
}

}  // namespace
}  // namespace engine
