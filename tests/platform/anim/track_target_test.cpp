#include "platform/anim/track_target.h"

#include "platform/anim/animation_system.h"
#include "platform/scene/asset_check.h"
#include "platform/scene/asset_library.h"
#include "platform/ui/ui_registration.h"
#include "tests/platform/scene/scene_fixture.h"

namespace engine::testing {
namespace {

// A controller that animates a child's canvas group and colour, and a position two levels down.
constexpr const char* kFade = R"({"states": [
    {"name": "show", "tracks": [
      {"target": "Content", "property": "canvasGroupAlpha", "keys": [{"time": 0, "value": 1}]},
      {"target": "Content", "property": "colorAlpha", "keys": [{"time": 0, "value": 1}]},
      {"target": "Content/Icon", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1, 0]}]}]},
    {"name": "hide", "tracks": [
      {"target": "Content", "property": "canvasGroupAlpha", "keys": [{"time": 0, "value": 0}]}]}]})";

TEST(TrackTargetCheck, NamesEachTargetAUserOfTheControllerLacksOnce) {
  TempAssets assets;
  assets.Write("controllers/Fade.json", kFade);
  // Has everything.
  assets.Template("Good", R"({"name": "Good", "components": [{"type": "AnimationController", "controller": "@controller:Fade"}],
    "children": [{"name": "Content", "components": [{"type": "CanvasGroup"}, {"type": "Image"}],
                  "children": [{"name": "Icon"}]}]})");
  // Its Content has no canvas group (animated by both states: one fault), and no Icon below it.
  assets.Template("Bare", R"({"name": "Bare", "components": [{"type": "AnimationController", "controller": "@controller:Fade"}],
    "children": [{"name": "Content", "components": [{"type": "Image"}]}]})");
  // A scene object deep down without the Content child at all.
  assets.Scene("Lobby", R"({"objects": [{"name": "HUD", "children": [{"name": "Widget",
    "components": [{"type": "AnimationController", "controller": "@controller:Fade"}]}]}]})");

  Engine engine;
  RegisterAnimAssetKinds(engine.AddService(std::make_unique<AssetLibrary>(assets.Root())));
  ComponentRegistry registry;
  RegisterAnimComponents(registry);
  RegisterUiComponents(registry);
  SceneManager& scenes = engine.AddService(std::make_unique<SceneManager>(engine, std::move(registry), assets.Root()));
  AddTrackTargetCheck(scenes);

  const std::vector<std::string> f = CheckSceneFiles(scenes, "Lobby").faults;
  EXPECT_TRUE(AnyHas(f, {"templates/Bare.json: object 'Bare': AnimationController: state 'show' of controller 'Fade'",
                         "'Bare/Content' has no CanvasGroup"}));
  EXPECT_TRUE(AnyHas(f, {"templates/Bare.json", "no child 'Content/Icon'"}));
  EXPECT_TRUE(AnyHas(f, {"scenes/Lobby.json: object 'HUD/Widget'", "no child 'Content'"}));
  EXPECT_EQ(f.size(), 5u) << ::testing::PrintToString(f);  // the Widget lacks all three targets
}

}  // namespace
}  // namespace engine::testing
