/*
 * Times a whole offscreen frame, from the engine's step to the pixels read back, for crowds of 10,
 * 100 and 400 units. The figure is built in code and shared by all units, so the crowd adds
 * objects but no further models. The presenter is attached to the engine before the loop, which
 * lets each engine frame do the drawing.
 */
#include "app/game_setup.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/window/presenter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// A figure of three boxes (body, head, weapon), as the game's low-poly units are built.
Model& Figure() {
  // Built on the first call and kept until the program ends, so it outlives each engine whose
  // renderers point at it.
  static const std::unique_ptr<Model> model = [] {
    auto made = std::make_unique<Model>();
    Model& m = *made;
    ModelMesh box;
    for (int corner = 0; corner < 8; ++corner) {
      // The bits of the corner number pick the sign on each axis: corner 5 (binary 101) gives
      // (0.5, -0.5, 0.5).
      const vec3 p((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      box.vertices.push_back({p, glm::normalize(p), vec4(0.8f, 0.3f, 0.2f, 1)});
    }
    // Two triangles for each of the six faces, 36 indices over 8 shared corners.
    box.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    // Half the diagonal of a unit cube is about 0.866; rounding up keeps the corners inside the
    // radius.
    box.radius = 0.87f;
    m.meshes = {box, box, box};
    m.nodes = {{"Body", -1, {0, 0.5f, 0}, quat(1, 0, 0, 0), vec3(1), 0},
               {"Head", 0, {0, 0.8f, 0}, quat(1, 0, 0, 0), vec3(0.6f), 1},
               {"Weapon", 0, {0.6f, 0, 0.3f}, quat(1, 0, 0, 0), vec3(0.2f, 0.2f, 1), 2}};
    return made;
  }();
  return *model;
}

// One frame of the window with a crowd of the figure in view: the shadow map, the colour
// pass and the read-back that waits for the drawing to end.
void BM_WindowFrameWithModelCrowd(benchmark::State& state) {
  if (!Presenter::DisplayAvailable()) return state.SkipWithError("no display (run under xvfb-run)");
  Engine engine;
  WindowOptions options;
  options.offscreen = true;
  options.size = {540, 960};
  std::string error;
  auto presenter = Presenter::Open(options, game_app::AssetsFolder(std::nullopt), error);
  if (!presenter) return state.SkipWithError(error.c_str());
  presenter->Attach(engine);
  SceneObject& eye = engine.GetWorld().CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPosition({0, 20, -30});
  eye.GetTransform().SetLocalEulerAngles({35, 0, 0});
  eye.AddComponent<Camera>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& o = engine.GetWorld().CreateObject("Unit");
    // Inactive during setup, so the renderer already has its model when the object becomes active.
    o.SetActive(false);
    // Rows of 20, spaced 1.5 apart: unit 45 stands at x = -7.5, z = 3.
    o.GetTransform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15, 0, static_cast<float>(i / 20) * 1.5f});
    o.AddComponent<ModelRenderer>().model.Reset(&Figure());
    o.SetActive(true);
  }
  for (auto _ : state) {
    engine.Frame();
    benchmark::DoNotOptimize(presenter->ReadPixels());
  }
  // Each figure has three meshes, so 400 units count as 1200 parts.
  state.counters["parts"] = 3.0 * count;
}
BENCHMARK(BM_WindowFrameWithModelCrowd)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
