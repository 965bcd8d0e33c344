/*
 * Drives the golem siege scene with key events pushed into the input service, then measures the
 * bodies and units left after the strike. The fixture starts the game and leaves loading the scene
 * to the test. The long test records where the tower pieces stand, presses the keys, steps frames
 * until the whole towers are hidden, lets the pieces settle and compares. The other test has a bot
 * play the same scene.
 */
#include "app/game_setup.h"
#include "modes/golem/destroyable_bulding.h"
#include "modes/golem/golem_controller.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/clock.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/autoplay_scene.h"
#include "tests/support/shipped_game.h"
#include "units/dissolve_on_death.h"
#include "units/unit.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class GolemScene : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start(), "");
    input = engine.FindService<engine::InputService>();
  }
  // Down and up go into separate frames, so the game gets a whole frame with the key held; a press
  // therefore costs two frames.
  void Press(engine::Key key) {
    input->Push(engine::InputEvent::KeyDown(key));
    engine.Frame();
    input->Push(engine::InputEvent::KeyUp(key));
    engine.Frame();
  }

  engine::InputService* input = nullptr;
};

TEST_F(GolemScene, TheStrikeThrowsEveryTowersBlocksOutOntoTheGroundWhileTheCalledGolemFights) {
  ASSERT_TRUE(game.scenes->LoadSceneNow("Golem_01"));
  engine.RunFrames(2);
  auto* siege = engine.GetWorld().FindObjectOfType<GolemController>();
  ASSERT_NE(siege, nullptr);
  ASSERT_EQ(siege->destroyObjects.size(), 3u);
  struct Piece {
    engine::Rigidbody* body;
    engine::vec3 tower;
    float startDistance;
  };
  // Taken before the strike, since the starting places can't be read once the bodies move. Height
  // is left out of the distance, so a piece going straight up counts as 0 out.
  std::vector<Piece> pieces;
  for (const auto& tower : siege->destroyObjects) {
    const engine::vec3 at = tower->GetTransform().Position();
    for (const auto& piece : tower->pieces) {
      const engine::vec3 p = piece->GetTransform().Position();
      pieces.push_back({piece.Get(), at, glm::length(engine::vec3(p.x - at.x, 0, p.z - at.z))});
    }
  }
  ASSERT_GT(pieces.size(), 30u);
  Press(engine::Key::W);
  Press(engine::Key::Space);
  const double pressed = engine::Time::TimeSinceStart();
  // True until the last tower hides its whole building. The 20 second cap below turns a strike
  // that never comes into a failed check instead of an endless loop.
  auto standing = [&] {
    for (const auto& tower : siege->destroyObjects)
      if (tower->aliveBuilding->ActiveInHierarchy()) return true;
    return false;
  };
  while (standing() && engine::Time::TimeSinceStart() - pressed < 20) engine.Frame();
  EXPECT_NEAR(engine::Time::TimeSinceStart() - pressed, 1 + siege->timerToAttackTower + 2.8, 0.1);
  engine.RunFrames(60 * 5);
  float thrown = 0;
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.body->Owner().Path());
    const engine::vec3 p = piece.body->GetTransform().Position();
    const float out = glm::length(engine::vec3(p.x - piece.tower.x, 0, p.z - piece.tower.z)) - piece.startDistance;
    // Sums to the mean over the pieces: with 40 of them, one ending 2 units farther out adds 0.05.
    thrown += out / static_cast<float>(pieces.size());
    EXPECT_GT(out, -0.2f) << "none pulled in (the top ones go up and come down near)";
    EXPECT_GT(p.y, 0.3f) << "not through the ground";
    EXPECT_LT(p.y, 2.5f) << "come down";
    EXPECT_LT(glm::length(piece.body->Velocity()), 0.5f) << "at rest";
  }
  EXPECT_GT(thrown, 1.5f) << "thrown out from their towers";
  // Shown while its unit was held off, the called golem is still whole and fighting.
  Unit* golem = nullptr;
  for (Unit* unit : engine.GetWorld().FindObjectsOfType<Unit>())
    if (unit->team == 0) golem = unit;
  ASSERT_NE(golem, nullptr);
  EXPECT_GT(golem->Health, 0);
  for (DissolveOnDeath* d : golem->Owner().GetComponentsInChildren<DissolveOnDeath>()) EXPECT_FALSE(d->DissolverApplied);
}

TEST(GolemSceneAutoplay, TheFirstSiegeIsWonByItsBot) {
  game_app::ExpectWonByItsBot("Golem_01", "golem siege", 5);
}

}  // namespace
}  // namespace game
