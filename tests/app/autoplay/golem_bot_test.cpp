/*
 * Lets the golem bot play the siege of GolemWorld through a hand, and notes when its W and Space
 * presses reach the input. The test reads those times to check that the countdown, the march and
 * the call come in that order, and that a second siege put in place of the first starts the wait
 * again.
 */
#include "app/autoplay/golem_bot.h"
#include "app/autoplay/hand.h"
#include "platform/loop/clock.h"
#include "tests/modes/golem/golem_world.h"

#include <vector>

namespace game::testing {
namespace {

class GolemBotTest : public GolemWorld {
 protected:
  // Plays `seconds` as the director does; notes when W and Space went down.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      hand.Step();
      engine.Frame();
      if (input.KeyWentDown(engine::Key::W)) marches.push_back(engine::Time::TimeSinceStart());
      if (input.KeyWentDown(engine::Key::Space)) calls.push_back(engine::Time::TimeSinceStart());
      // The bot is asked only when the hand is free, so one action ends before the next is chosen.
      if (!hand.Busy()) bot.Act(world, hand);
    }
  }

  game_app::Hand hand{input};
  game_app::GolemBot bot;
  // Clock times in seconds, one per key press. They add up over calls of Play, so the second
  // siege's march is entry 1.
  std::vector<double> marches;
  std::vector<double> calls;
};

TEST_F(GolemBotTest, WaitsOutTheCountdownThenMarchesThenCallsAndStartsOverInARestartedLevel) {
  Play(10);
  ASSERT_EQ(marches.size(), 1u);
  EXPECT_NEAR(marches[0], 2 + 5, 0.1) << "once the countdown is over";
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_GT(calls[0], marches[0]);

  // The level again: a new siege, whose countdown the bot waits for anew.
  engine::Destroy(golem->Owner());
  // The new controller gets the fixture's existing timer, golem and trail parts; it is the
  // controller itself that is new.
  engine::SceneObject& again = world.CreateObject("Siege");
  auto& copy = again.AddComponent<GolemController>();
  copy.timerRootAnim.Reset(timerAnim);
  copy.timerText.Reset(timerText);
  copy.timerFillImage.Reset(timerFill);
  copy.golemAnim.Reset(golemAnim);
  copy.golemRotator.Reset(rotator);
  copy.golemMover.Reset(mover);
  copy.trailEffect.Reset(trail);
  const double restarted = engine::Time::TimeSinceStart();
  Play(10);
  ASSERT_EQ(marches.size(), 2u);
  // Measured from the restart because the clock runs on: the march is due about 7 s after it.
  EXPECT_NEAR(marches[1] - restarted, 2 + 5, 0.1);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace game::testing
