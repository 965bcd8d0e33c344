/*
 * Drives LevelManager's delayed outcome screens and its timers on a bare engine, with two empty
 * objects in place of the screens. Tests call the manager, step frames to a chosen game time, and
 * then look at active flags, counters or a shared journal of events. Most checks sit 0.05 s either
 * side of the expected moment, which leaves room for whole frames.
 */
#include "shell/level_manager.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;

// Static so that a component created by the engine can write to it without being handed a pointer.
// It outlives a single test, hence the clearing in the fixture's constructor.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Notes the frame's late update, to tell "at the end of the frame" from "during it".
class LateNote final : public engine::Component {
  ENGINE_COMPONENT(LateNote, Component)
 public:
  void OnLateUpdate() override { Journal().push_back("late"); }
};

class LevelManagerTest : public ::testing::Test {
 protected:
  // Both screens start hidden, so one found active was shown by the manager.
  LevelManagerTest() {
    Journal().clear();
    SceneObject& level = world().CreateObject("Level");
    win = &world().CreateObject("WinScreen");
    fail = &world().CreateObject("FailScreen");
    win->SetActive(false);
    fail->SetActive(false);
    manager = &level.AddComponent<LevelManager>();
    manager->WinScreen = win;
    manager->FailScreen = fail;
  }
  engine::World& world() { return engine.GetWorld(); }
  // Takes absolute game time, not a duration; a time already reached runs no frame. The small
  // tolerance stops rounding in the summed frame times from adding one. Never call it at time
  // scale 0: game time stands still and the loop would not end.
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) engine.Frame();
  }

  engine::Engine engine;
  SceneObject* win = nullptr;
  SceneObject* fail = nullptr;
  LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, TheFirstOutcomeWinsEvenWhileItsWaitRuns) {
  EXPECT_EQ(LevelManager::Instance(), manager);
  manager->DelayedFailScreen();
  RunUntil(1);
  // If this call were accepted, the win screen would show at 1 + 2 = 3 s; the last check, at 5 s,
  // would catch it.
  manager->DelayedWinScreen();
  EXPECT_TRUE(manager->final);
  RunUntil(2.45);
  EXPECT_FALSE(fail->ActiveSelf());
  RunUntil(2.55);
  EXPECT_TRUE(fail->ActiveSelf());
  RunUntil(5);
  EXPECT_FALSE(win->ActiveSelf());
}

TEST_F(LevelManagerTest, TheWinScreenShowsOnceTwoSecondsAfterTheFirstCall) {
  manager->DelayedWinScreen();
  RunUntil(0.5);
  manager->DelayedWinScreen();
  RunUntil(1.95);
  EXPECT_FALSE(win->ActiveSelf());
  RunUntil(2.05);
  EXPECT_TRUE(win->ActiveSelf());
  // Hiding the screen by hand exposes a second showing: the repeated call at 0.5 s would bring it
  // back at 2.5 s, before the check at 3 s.
  win->SetActive(false);
  RunUntil(3);
  EXPECT_FALSE(win->ActiveSelf());
  EXPECT_EQ(engine.Tasks().WaitingCount(), 0u);
}

TEST_F(LevelManagerTest, AFrozenTimeScaleHoldsTheScreenBack) {
  engine::Time::SetTimeScale(0);
  manager->DelayedWinScreen();
  // 300 frames are 5 s of real time, well over the 2 s wait. After the scale returns, 125 frames
  // give about 2.08 s, so the wait starts from nothing.
  engine.RunFrames(300);
  EXPECT_FALSE(win->ActiveSelf());
  engine::Time::SetTimeScale(1);
  engine.RunFrames(125);
  EXPECT_TRUE(win->ActiveSelf());
}

TEST_F(LevelManagerTest, TimersRunLaterNeverInsideTheCall) {
  int zero = 0, later = 0;
  manager->StartTimer(0, [&] { ++zero; });
  EXPECT_EQ(zero, 0);
  engine.Frame();
  EXPECT_EQ(zero, 1);

  const double start = engine::Time::TimeSinceStart();
  manager->StartTimer(1.5f, [&] { ++later; });
  RunUntil(start + 1.45);
  EXPECT_EQ(later, 0);
  RunUntil(start + 1.55);
  EXPECT_EQ(later, 1);

  // An empty callback must queue no task at all, so the number of waiting tasks is compared before
  // and after.
  const size_t waiting = engine.Tasks().WaitingCount();
  manager->StartTimer(1, nullptr);
  manager->StartTimerForEndOfFrame(nullptr);
  EXPECT_EQ(engine.Tasks().WaitingCount(), waiting);
}

TEST_F(LevelManagerTest, EndOfFrameTimerRunsAfterTheLateUpdates) {
  world().CreateObject("Note").AddComponent<LateNote>();
  // This frame and the clearing after it leave the journal empty, so the entries checked below
  // come from one frame.
  engine.Frame();
  Journal().clear();
  manager->StartTimerForEndOfFrame([] { Journal().push_back("timer"); });
  EXPECT_TRUE(Journal().empty());
  engine.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late", "timer"}));
}

TEST_F(LevelManagerTest, PendingCallbacksEndWithTheManager) {
  int calls = 0;
  manager->StartTimer(1, [&] { ++calls; });
  manager->DelayedWinScreen();
  // Both waits, 1 s and 2 s, are still pending here, and running to 3 s passes the moment each
  // would have fired.
  engine::Destroy(manager->Owner());
  RunUntil(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(win->ActiveSelf());
  EXPECT_EQ(LevelManager::Instance(), nullptr);
}

TEST_F(LevelManagerTest, ASecondManagerTakesItsWholeObjectAndBothResetTheTimeScale) {
  engine::Time::SetTimeScale(0.25f);
  SceneObject& extra = world().CreateObject("Extra");
  // A second component on the object shows that the duplicate manager removes its whole owner, not
  // just itself. The time scale is back to 1 as soon as the manager is added, while the object is
  // gone after the next frame.
  extra.AddComponent<LateNote>();
  Ref<SceneObject> extraRef = extra;
  extra.AddComponent<LevelManager>();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  engine.Frame();
  EXPECT_FALSE(extraRef);
  EXPECT_EQ(LevelManager::Instance(), manager);
}

}  // namespace
}  // namespace game
