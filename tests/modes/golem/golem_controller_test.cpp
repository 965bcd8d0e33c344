/*
 * Checks the timing of a siege: a countdown widget that appears after two seconds and counts down,
 * and a march that sends the golem to a tower, strikes twice and blows it up. The two run
 * independently, and a march merely hides the widget when it starts. The tests press W or call
 * March, run a stretch of frames and look at the objects from the fixture, so the stretches add up
 * along one timeline.
 */
#include "tests/modes/golem/golem_world.h"

#include <cmath>
#include <map>

namespace game::testing {
namespace {

TEST_F(GolemWorld, TheCountdownShowsTwoSecondsInAndCountsFiveSecondsDownToZeroThenPulses) {
  timerText->text = "-";
  Frames(1);
  EXPECT_FALSE(widget->ActiveSelf()) << "hidden on the first frame";
  // The frame already run is counted in. The tolerance is one and a half frames around two
  // seconds.
  EXPECT_NEAR((1 + FramesUntilShown(200)) / 60.0, 2.0, 1.5 / 60);
  EXPECT_FALSE(timerAnim->Enabled()) << "the widget stands still while it counts";
  std::map<std::string, int> framesShowing;
  // Just above a full bar, so that the first reading passes the strict comparison.
  float lastFill = 1.01f;
  int counted = 0;
  // The widget's animator coming on marks the end of the count. The cap of 400 frames ends the
  // loop if that never happens.
  while (!timerAnim->Enabled() && counted < 400) {
    const std::string shown = timerText->text;
    ++framesShowing[shown];
    EXPECT_LT(timerFill->FillAmount(), lastFill) << "the bar drains every frame";
    if (shown == "0") {
      EXPECT_EQ(timerFill->FillAmount(), 0);
    } else {
      // The number is the time left plus one, truncated: the bar tells the time left (read
      // away from the whole seconds, where the two round apart).
      const float left = timerFill->FillAmount() * 5;
      // With 3.4 s left the text is 4, from 4.4 truncated. Close to 3.0 s rounding in the fill
      // amount could tip the number either way, so such frames are left out.
      if (std::abs(left - std::round(left)) > 1e-3f) {
        EXPECT_EQ(shown, std::to_string(static_cast<int>(left + 1)));
      }
    }
    lastFill = timerFill->FillAmount();
    Frames(1);
    ++counted;
  }
  EXPECT_NEAR(counted, 300, 2) << "five seconds";
  for (const char* second : {"5", "4", "3", "2", "1"}) EXPECT_NEAR(framesShowing[second], 60, 2) << second;
  EXPECT_EQ(framesShowing["0"], 1) << "0 only on the frame the time runs out";
  EXPECT_EQ(timerText->text, "0");
  Frames(10);
  EXPECT_GT(widget->GetTransform().LocalScale().x, 1.01f) << "the widget's pulse plays";
}

TEST_F(GolemWorld, ACountdownOfNoSecondsPlaysTheWidgetAtOnceAndWritesNothing) {
  // Set before the first frame runs, ahead of the controller's own tasks.
  golem->timerSeconds = 0;
  timerText->text = "-";
  Frames(1);
  FramesUntilShown(200);
  ASSERT_TRUE(widget->ActiveSelf());
  EXPECT_TRUE(timerAnim->Enabled());
  EXPECT_EQ(timerText->text, "-");
  // The bar keeps the amount it was created with, as no counting step touches it.
  EXPECT_EQ(timerFill->FillAmount(), 1);
}

TEST_F(GolemWorld, AMarchHidesTheWidgetWhenItStartsButTheCountdownGoesOn) {
  Seconds(1);
  Press(engine::Key::W);  // before the widget first shows
  EXPECT_TRUE(golemAnim->GetBool("Moving"));
  EXPECT_TRUE(trail->ActiveSelf());
  EXPECT_FALSE(widget->ActiveSelf());
  // Just over two seconds in all, so the widget has only now been shown and the count stands at
  // its first number.
  Seconds(1.1);
  EXPECT_TRUE(widget->ActiveSelf()) << "the first-frame task shows it when its wait ends";
  const std::string counting = timerText->text;
  EXPECT_EQ(counting, "5");
  Seconds(1);
  Press(engine::Key::W);  // during the countdown: hidden for good
  Seconds(1);
  EXPECT_FALSE(widget->ActiveSelf());
  // Some 4.1 s have passed, 2.1 of them counting. That leaves 2.9, and 3.9 is cut to 3.
  EXPECT_EQ(timerText->text, "3") << "the count goes on behind the hidden widget";
  // Past the seventh second the count is over: its end still switches the animator on but does not
  // bring the widget back.
  Seconds(3);
  EXPECT_TRUE(timerAnim->Enabled());
  EXPECT_FALSE(widget->ActiveSelf());
}

TEST_F(GolemWorld, TheMarchMovesTheGolemThenResetsItsPoseStrikesTwiceAndBlowsTheTowers) {
  // Measured from the key: off at 1 s, first strike at 3 s, second at 5 s, blow at 5.8 s. The
  // stretches below stop shortly before or after these moments.
  golem->timerToAttackTower = 2;
  Frames(1);
  const vec3 start = pivot->GetTransform().Position();
  Press(engine::Key::W);
  Seconds(0.9);
  EXPECT_FALSE(mover->Enabled());
  EXPECT_FALSE(rotator->Enabled());
  EXPECT_EQ(pivot->GetTransform().Position(), start) << "the golem sets off one second after the key";
  EXPECT_EQ(GolemState(), "walk");
  Seconds(0.2);
  EXPECT_TRUE(mover->Enabled());
  EXPECT_TRUE(rotator->Enabled());
  Seconds(1);
  EXPECT_GT(pivot->GetTransform().Position().z, start.z);
  EXPECT_NE(body->GetTransform().LocalPosition(), vec3(1, 0, 0)) << "the body turns about the pivot";
  EXPECT_FALSE(impact->ActiveSelf());

  Seconds(1);  // the strike: two seconds of moving are over
  EXPECT_FALSE(mover->Enabled());
  EXPECT_FALSE(rotator->Enabled());
  const vec3 reached = pivot->GetTransform().Position();
  // The mover runs at 2 units a second for two seconds, so about 4 units.
  EXPECT_NEAR(reached.z - start.z, 2.0f * 2, 0.1f) << "moved for timerToAttackTower seconds";
  // The turning has carried the body around the pivot; the strike puts it back to its starting
  // offset and rotation.
  EXPECT_EQ(body->GetTransform().LocalPosition(), vec3(1, 0, 0));
  EXPECT_EQ(body->GetTransform().LocalRotation(), engine::quat(1, 0, 0, 0));
  EXPECT_FALSE(golemAnim->GetBool("Moving"));
  EXPECT_TRUE(impact->ActiveSelf());
  EXPECT_EQ(GolemState(), "attack");
  // About 4.8 s: the first attack has played out and the second has not begun.
  Seconds(1.7);
  EXPECT_EQ(GolemState(), "idle");
  Seconds(0.4);
  EXPECT_EQ(GolemState(), "attack") << "the second strike, two seconds after the first";
  EXPECT_TRUE(tower->aliveBuilding->ActiveSelf());
  Seconds(0.5);
  EXPECT_TRUE(tower->aliveBuilding->ActiveSelf());
  Seconds(0.3);
  EXPECT_FALSE(tower->aliveBuilding->ActiveSelf()) << "blown 0.8 s after the second strike";
  EXPECT_TRUE(tower->blowBuilding->ActiveSelf());
  EXPECT_EQ(pivot->GetTransform().Position(), reached) << "the golem stays where it struck";
}

TEST_F(GolemWorld, TwoMarchesRunSideBySideAndTheSecondBlowsTheTowersAgain) {
  golem->timerToAttackTower = 1;
  Frames(1);
  Press(engine::Key::W);
  Seconds(0.5);
  // The second press starts a march of its own and neither restarts nor cancels the first. Its
  // blow comes half a second after the first one.
  Press(engine::Key::W);
  Seconds(4.4);  // the first blow, 1 + 1 + 2 + 0.8 s after the first press
  ASSERT_FALSE(tower->aliveBuilding->ActiveSelf());
  const float firstSpeed = glm::length(tower->pieces[0]->Velocity());
  EXPECT_GT(firstSpeed, 0);
  tower->aliveBuilding->SetActive(true);  // to see the second blow switch it off again
  Seconds(0.5);
  EXPECT_FALSE(tower->aliveBuilding->ActiveSelf());
  // The second push adds to the speed the pieces already have. If the second march merely swapped
  // the models, the speed would not grow.
  EXPECT_GT(glm::length(tower->pieces[0]->Velocity()), firstSpeed * 1.5f) << "the pieces are pushed again";
}

TEST_F(GolemWorld, TheMarchOperationDoesWhatWDoesAndNothingWhileTheControllerIsOff) {
  Frames(1);
  golem->SetEnabled(false);
  // Neither the direct call nor the key may start anything while the controller is disabled.
  golem->March();
  Press(engine::Key::W);
  EXPECT_FALSE(trail->ActiveSelf());
  golem->SetEnabled(true);
  golem->March();
  EXPECT_TRUE(trail->ActiveSelf());
  EXPECT_TRUE(golemAnim->GetBool("Moving"));
  // Past the one-second wait, so the march has really set off and not just switched its effects
  // on.
  Seconds(1.1);
  EXPECT_TRUE(mover->Enabled());
}

}  // namespace
}  // namespace game::testing
