/*
 * Lets the walking bot play the monster scene through a Hand and confirms that it wins. The first
 * test runs the loop itself: the hand steps, the engine runs a frame, the orc and the stick are
 * sampled, and the bot chooses its next gesture once the hand is free. What was sampled is judged
 * only after the loop, so the test asks that a thing happened at some time, not when. The second
 * leaves the loop to a shared helper.
 */
#include "app/autoplay/walking_bot.h"

#include "app/game_setup.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/clock.h"
#include "platform/ui/virtual_stick.h"
#include "tests/support/autoplay_scene.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace game_app {
namespace {

// The bot's whole try-out of the shipped scene, watched frame by frame from outside.
TEST(WalkingBot, WalksAttacksStepsTheModelBothWaysAndSeesTheSceneBackAfterTheDeath) {
  engine::TempFolder folder;
  CommandLine options;
  options.headless = true;
  options.dataDir = folder.Path().string();
  engine::Engine engine;
  std::vector<std::string> errors;
  const GameServices game = SetUpGame(engine, AssetsFolder(std::nullopt), errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_TRUE(SetUpPlay(engine, options, errors));
  ASSERT_TRUE(game.scenes->LoadSceneNow("Monster"));
  engine::InputService& input = *engine.FindService<engine::InputService>();
  Hand hand(input);
  WalkingBot bot;

  engine::vec3 low{0, 0, 0}, high{0, 0, 0};  // of the velocity
  bool attacked = false, pushedStick = false;
  std::set<std::pair<int, int>> modelSteps;  // (from, to)
  int model = 0;
  // Taken after the first load, so the later comparison counts only what the bot's play brings
  // about.
  const size_t loads = game.scenes->LoadedScenes().size();
  // The limit of 30 seconds ends the loop if the bot reaches no outcome; the check for Won then
  // fails instead of the test hanging.
  while (!bot.Outcome() && engine::Time::TimeSinceStart() < 30) {
    hand.Step();
    engine.Frame();
    if (auto* orc = engine.GetWorld().FindObjectOfType<game::WalkingOrc>(); orc && !orc->dead) {
      const engine::vec3 v = orc->GetComponent<engine::Rigidbody>()->Velocity();
      low = glm::min(low, v);
      high = glm::max(high, v);
      attacked = attacked || orc->isAttacking;
      // A step is stored as old and new index, and model moves on to the new one: going from 0 to
      // 2 stores (0, 2).
      if (orc->currentChar != model) modelSteps.insert({std::exchange(model, orc->currentChar), orc->currentChar});
    }
    if (auto* stick = engine.GetWorld().FindObjectOfType<engine::VirtualStick>())
      pushedStick = pushedStick || glm::length(stick->Value()) > 0.5f;
    if (!hand.Busy()) bot.Act(engine.GetWorld(), hand);
  }
  EXPECT_EQ(bot.Outcome(), LevelOutcome::Won);
  EXPECT_EQ(game.scenes->LoadedScenes().size(), loads + 1) << "the scene came back once";
  for (int axis : {0, 2}) {  // walked each way along x and z
    EXPECT_LT(low[axis], -4) << "axis " << axis;
    EXPECT_GT(high[axis], 4) << "axis " << axis;
  }
  EXPECT_TRUE(attacked);
  EXPECT_TRUE(pushedStick);
  EXPECT_TRUE(modelSteps.contains({0, 2})) << "back past the first model";
  EXPECT_TRUE(modelSteps.contains({2, 0})) << "on past the last model";
}

TEST(WalkingBot, PlaysTheMonsterSceneUnderAutoplay) {
  ExpectWonByItsBot("Monster", "walking-monster");
}

}  // namespace
}  // namespace game_app
