/*
 * Plays the walking-monster scene through pushed key and pointer events and judges it by what a
 * player would see: places in screen pixels, the darkness over the view, the active scene. Time
 * passes only as the tests step frames, so waits are counted on the engine's clock. The fixture
 * loads the scene but runs no frame, which lets a test catch the very start of the fade. Objects
 * are looked up again at each use, because a reload replaces them.
 */
#include "app/autoplay/screen_targets.h"
#include "app/game_setup.h"
#include "modes/walking/walking_orc.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/clock.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/scenes_loader.h"
#include "tests/support/shipped_game.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

// The shipped walking-monster scene, stepped at 60 frames a second.
class MonsterScene : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start(), "");
    ASSERT_TRUE(game.scenes->LoadSceneNow("Monster"));
  }
  // Throws instead of asserting, as a gtest ASSERT can't leave a function that returns a value.
  // Don't keep the reference across a scene load.
  WalkingOrc& Orc() {
    WalkingOrc* orc = engine.GetWorld().FindObjectOfType<WalkingOrc>();
    if (!orc) throw std::runtime_error("no WalkingOrc in the scene");
    return *orc;
  }
  float Darkness() { return engine.GetWorld().Find("HUD/Darkness")->GetComponent<engine::Image>()->DrawnAlpha(); }
  // The 1e-9 absorbs rounding in the summed frame times: 0.5 seconds is 30 frames, and a sum a
  // hair short of 0.5 would otherwise run a 31st.
  void RunFor(double seconds) {
    const double start = engine::Time::TimeSinceStart();
    while (engine::Time::TimeSinceStart() - start < seconds - 1e-9) engine.Frame();
  }
  void Hold(engine::Key key, double seconds) {
    input().Push(engine::InputEvent::KeyDown(key));
    RunFor(seconds);
    // The extra frame lets the release be taken in before the caller measures or presses another
    // key.
    input().Push(engine::InputEvent::KeyUp(key));
    engine.Frame();
  }
  engine::InputService& input() { return *engine.FindService<engine::InputService>(); }
  // Where the monster shows against the ground: the camera follows it, so measured from the
  // point the world's origin shows at.
  engine::vec2 OnScreen() {
    const engine::Camera& cam = *engine::Camera::Main();
    return engine::vec2(cam.WorldToScreenPoint(Orc().GetTransform().Position()) - cam.WorldToScreenPoint({0, 0, 0}));
  }

};

TEST_F(MonsterScene, ThreeModelsThatLookApartEachWithItsControllerAndTrails) {
  engine.Frame();
  WalkingOrc& orc = Orc();
  ASSERT_EQ(orc.characters.size(), 3u);
  // Holds material addresses, so it reaches 3 only if no two bodies share a material.
  std::set<const engine::Material*> looks;
  for (const auto& model : orc.characters) {
    ASSERT_TRUE(model);
    SCOPED_TRACE(model->Name());
    EXPECT_NE(model->GetComponent<engine::AnimationController>(), nullptr);
    EXPECT_FALSE(model->GetComponentsInChildren<engine::TrailRenderer>(true).empty());
    looks.insert(model->GetTransform().Find("Body")->Owner().GetComponent<engine::MeshRenderer>()->sharedMaterial.Get());
  }
  EXPECT_EQ(looks.size(), 3u);
  EXPECT_EQ(orc.animator.Get(), orc.characters[0]->GetComponent<engine::AnimationController>());
}

TEST_F(MonsterScene, TheCameraLooksAlongMinusZSoTheKeysMoveItTheWayTheyPointOnScreen) {
  RunFor(0.6);
  const engine::Camera& cam = *engine::Camera::Main();
  EXPECT_GT(cam.GetTransform().Position().z, Orc().GetTransform().Position().z);
  EXPECT_LT(cam.GetTransform().Forward().z, -0.5f);
  struct Case {
    engine::Key key;
    // A unit vector in screen pixels with y upwards.
    engine::vec2 screenWay;
  };
  for (const Case& k : {Case{engine::Key::RightArrow, {1, 0}}, Case{engine::Key::UpArrow, {0, 1}},
                        Case{engine::Key::LeftArrow, {-1, 0}}, Case{engine::Key::DownArrow, {0, -1}}}) {
    SCOPED_TRACE(engine::KeyName(k.key));
    RunFor(0.5);  // the axes settle back to 0
    // Measured after the settling time, so drift from the previous key isn't counted for this one.
    const engine::vec2 before = OnScreen();
    Hold(k.key, 0.6);
    const engine::vec2 moved = OnScreen() - before;
    EXPECT_GT(glm::dot(moved, k.screenWay), 60) << "pixels along the key's way";
    // The second vector is the key's way turned a quarter. A move of (100, 20) for the right arrow
    // gives 100 along and 20 across, under half its length of 102; the limit amounts to 30 degrees
    // off course.
    EXPECT_LT(std::abs(glm::dot(moved, engine::vec2(k.screenWay.y, -k.screenWay.x))), 0.5f * glm::length(moved));
  }
}

TEST_F(MonsterScene, ItFadesInAndOnMComesBackFreshAfterOnePointEightSeconds) {
  engine.Frame();
  EXPECT_GT(Darkness(), 0.9f);
  RunFor(0.55);
  EXPECT_LT(Darkness(), 0.01f);
  // Moves the monster off its start, so that finding it near x = 0 later shows a fresh one.
  Hold(engine::Key::RightArrow, 0.5);
  // The reloaded scene has the same name, so only a growing count of loads tells that it came
  // back.
  const size_t loads = game.scenes->LoadedScenes().size();

  input().Push(engine::InputEvent::KeyDown(engine::Key::M));
  engine.Frame();
  const double died = engine::Time::TimeSinceStart();
  input().Push(engine::InputEvent::KeyUp(engine::Key::M));
  while (engine::Time::TimeSinceStart() - died < 1.3 - 1e-9) engine.Frame();
  EXPECT_LT(Darkness(), 0.1f) << "the death plays before the fade";
  while (game.scenes->LoadedScenes().size() == loads && engine::Time::TimeSinceStart() - died < 3) engine.Frame();
  const double took = engine::Time::TimeSinceStart() - died;
  EXPECT_GE(took, 1.8);
  // Allows up to two frames of lateness: 1.8 seconds is 108 frames, 110 still passes and 111 does
  // not.
  EXPECT_LE(took, 1.8 + 2.5 / 60);
  EXPECT_EQ(game.scenes->ActiveSceneName(), "Monster");
  EXPECT_FALSE(Orc().dead);
  EXPECT_NEAR(Orc().GetTransform().Position().x, 0, 1e-3f) << "the fresh monster stands at its start";
  EXPECT_GT(Darkness(), 0.9f) << "and fades in again";
}

TEST_F(MonsterScene, TheLobbysButtonOpensItAndItsOwnLobbyButtonLeadsBack) {
  // Set before Boot loads, so the setting is already there when that scene starts.
  engine::SettingsStore::Current().SetInt("PrivacyAgreed", 1);
  ASSERT_TRUE(game.scenes->LoadSceneNow("Boot"));  // the loader, which every later scene reaches
  RunFor(0.5);
  ASSERT_NE(ScenesLoader::Instance(), nullptr);
  ASSERT_TRUE(game.scenes->LoadSceneNow("Lobby"));
  // The order matters: the second button is looked for in the Monster scene that the first one
  // opened.
  for (auto [method, leadsTo] : {std::pair{"LoadScene", "Monster"}, std::pair{"GotoLobby", "Lobby"}}) {
    SCOPED_TRACE(method);
    // Gives the newly loaded scene time to get through its fade, which the test above finds over
    // after 0.55 seconds.
    RunFor(0.6);
    engine::Button* button = game_app::ButtonCalling(engine.GetWorld(), method);
    ASSERT_NE(button, nullptr);
    const auto at = game_app::TapPointOf(engine.GetWorld(), *button);
    ASSERT_TRUE(at);
    input().Push(engine::InputEvent::PointerDown(*at));
    engine.Frame();
    input().Push(engine::InputEvent::PointerUp(*at));
    for (int i = 0; i < 10 && game.scenes->ActiveSceneName() != leadsTo; ++i) engine.Frame();
    EXPECT_EQ(game.scenes->ActiveSceneName(), leadsTo);
  }
}

}  // namespace
}  // namespace game
