#pragma once

#include "app/game_setup.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/render/camera.h"
#include "platform/scene/asset_library.h"
#include "platform/ui/canvas.h"
#include "shell/player_data.h"
#include "tests/shell/shell_fixture.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

// The shipped assets with every component type, a settings store, the animation system, a
// main camera at the origin looking along +Z (so (0, 0, 10) is the middle of the screen) and a
// screen-space canvas.
class HudTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::vector<std::string> faults;
    game_ = game_app::SetUpGame(Engine(), std::filesystem::path(GAME_SOURCE_DIR) / "assets", faults);
    ASSERT_TRUE(faults.empty()) << faults.front();
    engine::InstallAnimation(Engine());
    engine::SceneObject& eye = World().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    camera_ = &eye.AddComponent<engine::Camera>();
    canvas_ = &World().CreateObject("Canvas").AddComponent<engine::Canvas>();
    PlayerData::LoadData(nullptr);
  }

  // A shipped template's root, loaded into the template store.
  engine::SceneObject& Template(const std::string& name) {
    engine::ReadContext ctx;
    engine::SceneObject* root = game_.scenes->Templates().Get(name, ctx);
    if (!root) throw std::runtime_error("template " + name + ": " + ctx.Faults().front());
    return *root;
  }
  engine::AnimatorControllerAsset& Controller(const std::string& name) {
    engine::ReadContext ctx;
    auto* asset = dynamic_cast<engine::AnimatorControllerAsset*>(engine::AssetLibrary::Current()->Get("controller", name, ctx));
    if (!asset) throw std::runtime_error("controller " + name);
    return *asset;
  }
  // Frames until `seconds` of game time have passed since the start.
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) Engine().Frame();
  }

  game_app::GameServices game_;
  engine::Camera* camera_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace game::testing
