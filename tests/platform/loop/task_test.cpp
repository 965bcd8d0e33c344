/*
 * Runs coroutine tasks on a real Engine, frame by frame, and checks when each kind of wait resumes
 * and what ends a task. Worker's tasks write a line after their waits, often with the frame count,
 * so the contents and order of its log are the evidence. A test starts a task with StartTask,
 * advances the engine with Frame or RunFrames, then compares the log or asks the TaskHandle
 * whether the task still runs. Countdown and a delayed Destroy are timed beside a task wait, so
 * that the three ways of delaying are held to the same frame.
 */
#include "platform/app/log.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Worker final : public Component {
  ENGINE_COMPONENT(Worker, Component)
 public:
  std::vector<std::string> log;

  void Describe(Schema& s) override {
    Base::Describe(s);
    // Publishing Blink in the schema is what lets InvokeMethod reach it by name.
    s.Method("Blink", &Worker::Blink);
  }
  Task Scaled(double s) {
    // Written before the first wait, so the log tells a task that started and is still waiting
    // from one that never ran.
    log.push_back("begin");
    co_await Wait(s);
    log.push_back("scaled " + std::to_string(Time::FrameCount()));
  }
  Task Real(double s) {
    co_await WaitRealtime(s);
    log.push_back("real " + std::to_string(Time::FrameCount()));
  }
  Task Frames() {
    co_await NextFrame();
    log.push_back("next " + std::to_string(Time::FrameCount()));
    co_await EndOfFrame();
    log.push_back("end " + std::to_string(Time::FrameCount()));
  }
  Task Ticks(WaitKind kind) {
    // The loop has no exit, so each pass must suspend at its wait: a wait that ended in the step
    // that began it would never hand the frame back.
    for (;;) {
      if (kind == WaitKind::Scaled) co_await Wait(0);
      else co_await EndOfFrame();
      log.push_back((kind == WaitKind::Scaled ? "tick " : "end ") + std::to_string(Time::FrameCount()));
    }
  }
  Task Inner() {
    co_await Wait(0.05);
    log.push_back("inner");
  }
  Task Outer() {
    co_await Inner();
    log.push_back("outer");
  }
  Task Fails() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Task Blink() {
    co_await NextFrame();
    log.push_back("blink");
  }
};

class Tasks : public ::testing::Test {
 protected:
  Engine engine;  // 60 frames a second
  // Declared after engine because its initialiser needs the engine's world.
  Worker& w = engine.GetWorld().CreateObject("w").AddComponent<Worker>();
};

TEST_F(Tasks, StartRunsToTheFirstWaitAtOnce) {
  w.StartTask(w.Scaled(0.1));
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
  engine.RunFrames(6);
  EXPECT_EQ(w.log.back(), "scaled 6");  // 0.1 s is six frames of 1/60 s
}

// A float countdown the way components keep them: seconds left, less the frame time each update.
class Countdown final : public Component {
  ENGINE_COMPONENT(Countdown, Component)
 public:
  float remaining = 0;
  // -1 means still counting; otherwise the frame on which the countdown ended.
  int64_t doneAt = -1;
  void OnUpdate() override {
    // Without this return, doneAt would move on with every later frame instead of keeping the
    // first one.
    if (doneAt >= 0) return;
    remaining -= Time::DeltaTime();
    if (CountdownDone(remaining)) doneAt = Time::FrameCount();
  }
};

// Designer delays are floats; each must end on the first frame whose time reaches it, counted
// from the frame it starts after, whether waited for, counted down, or given to Destroy.
TEST(DueTiming, DelaysEndOnTheFirstFrameThatReachesThem) {
  const float delays[] = {0.1f, 0.15f, 0.2f, 0.3f, 1.0f, 1.2f, 2.5f};
  struct Rate {
    int hz;
    int frames[std::size(delays)];
  };
  // Each count is delay times rate, rounded up to a whole frame: 0.15 s at 144 Hz is 21.6, so 22.
  // Where the product is already whole, as 0.1 s at 60 Hz is 6, float rounding must not add a
  // seventh frame.
  const Rate rates[] = {
      {30, {3, 5, 6, 9, 30, 36, 75}},
      {60, {6, 9, 12, 18, 60, 72, 150}},
      {144, {15, 22, 29, 44, 144, 173, 360}},
  };
  for (const Rate& rate : rates) {
    for (size_t i = 0; i < std::size(delays); ++i) {
      SCOPED_TRACE(std::to_string(rate.hz) + " Hz, " + std::to_string(delays[i]) + " s");
      Engine e(EngineOptions{1.0 / rate.hz});
      e.RunFrames(37);  // a start whose time is a sum of frame times, not a round number
      SceneObject& o = e.GetWorld().CreateObject("o");
      Worker& worker = o.AddComponent<Worker>();
      Countdown& countdown = o.AddComponent<Countdown>();
      SceneObject& doomed = e.GetWorld().CreateObject("doomed");
      const Ref<SceneObject> doomedRef(&doomed);
      worker.StartTask(worker.Scaled(delays[i]));
      countdown.remaining = delays[i];
      Destroy(doomed, delays[i]);
      const std::string waitEnd = "scaled " + std::to_string(37 + rate.frames[i]);
      // Stops one frame short, where none of the three delays may have ended; the single frame
      // after it must end them all. With 0.1 s at 60 Hz this reaches frame 42, and the delays end
      // on frame 43.
      e.RunFrames(rate.frames[i] - 1);
      EXPECT_EQ(worker.log.back(), "begin");
      EXPECT_EQ(countdown.doneAt, -1);
      EXPECT_TRUE(doomedRef);
      e.Frame();
      EXPECT_EQ(worker.log.back(), waitEnd);
      EXPECT_EQ(countdown.doneAt, 37 + rate.frames[i]);
      EXPECT_FALSE(doomedRef);
    }
  }
}

struct WaitCase {
  const char* name;
  float timeScale;
  std::vector<std::string> expected;  // after 12 frames
};

TEST_F(Tasks, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRun) {
  // At half speed 0.1 s of scaled time takes 0.2 s, which is frame 12, the last one run. At normal
  // speed both waits end on frame 6, and the order of the lines is the order of starting.
  const WaitCase cases[] = {
      {"normal", 1, {"begin", "scaled 6", "real 6"}},
      {"frozen", 0, {"begin", "real 6"}},
      {"half speed", 0.5f, {"begin", "real 6", "scaled 12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Worker& worker = e.GetWorld().CreateObject("w").AddComponent<Worker>();
    Time::SetTimeScale(c.timeScale);
    worker.StartTask(worker.Scaled(0.1));
    worker.StartTask(worker.Real(0.1));
    e.RunFrames(12);
    EXPECT_EQ(worker.log, c.expected);
  }
}

TEST_F(Tasks, OneFrameAndEndOfFrameWaits) {
  w.StartTask(w.Frames());
  engine.Frame();
  // Both lines carry frame 1: an end-of-frame wait begun during a frame ends with that same frame.
  EXPECT_EQ(w.log, (std::vector<std::string>{"next 1", "end 1"}));
}

TEST_F(Tasks, AWaitBegunInATaskStepIsNotResumedInThatStep) {
  w.StartTask(w.Ticks(WaitKind::Scaled));      // Wait(0)
  w.StartTask(w.Ticks(WaitKind::EndOfFrame));  // EndOfFrame() again and again
  engine.RunFrames(3);
  // One line per task and frame: Wait(0) still takes a frame, and an end-of-frame wait begun at
  // the end of a frame lasts until the end of the next.
  EXPECT_EQ(w.log, (std::vector<std::string>{"tick 1", "end 1", "tick 2", "end 2", "tick 3", "end 3"}));
}

TEST_F(Tasks, StopByHandleAndFinishedHandlesAreInert) {
  TaskHandle h = w.StartTask(w.Scaled(0.1));
  EXPECT_TRUE(h.Running());
  w.StopTask(h);
  EXPECT_FALSE(h.Running());
  // Ten frames go past the sixth, on which the stopped wait would have ended.
  engine.RunFrames(10);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
  w.StopTask(h);  // stopping again does nothing

  TaskHandle done = w.StartTask(w.Scaled(0));
  engine.Frame();
  EXPECT_FALSE(done.Running());
}

TEST_F(Tasks, DeactivationEndsTasksButDisablingDoesNot) {
  w.StartTask(w.Scaled(0.1));
  w.SetEnabled(false);
  engine.RunFrames(6);
  EXPECT_EQ(w.log.back(), "scaled 6");

  TaskHandle h = w.StartTask(w.Scaled(0.1));
  w.Owner().SetActive(false);
  EXPECT_FALSE(h.Running());
  w.Owner().SetActive(true);
  engine.RunFrames(10);
  // The second start wrote "begin" again, so finding it last shows that activating the object anew
  // did not revive the task.
  EXPECT_EQ(w.log.back(), "begin");
}

TEST_F(Tasks, TasksEndWithTheirObject) {
  TaskHandle h = w.StartTask(w.Scaled(1));
  Destroy(w.Owner());
  engine.Frame();
  EXPECT_FALSE(h.Running());
  engine.RunFrames(70);  // nothing resumes on the freed component
}

TEST_F(Tasks, NestedTaskRunsAsAStepOfItsParent) {
  w.StartTask(w.Outer());
  // 0.05 s is three frames, so two leave the log empty. On the third, Outer goes on in the frame
  // in which Inner ends, with no extra frame between them.
  engine.RunFrames(2);
  EXPECT_TRUE(w.log.empty());
  engine.RunFrames(1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Tasks, AFailingTaskIsLoggedAndEnds) {
  Log::SetEcho(false);
  LogCapture log;
  TaskHandle h = w.StartTask(w.Fails());
  engine.Frame();
  // Echo is a global setting, so it is restored before the ASSERT below, which would leave the
  // test on failure.
  Log::SetEcho(true);
  EXPECT_FALSE(h.Running());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("boom"), std::string::npos);
  EXPECT_NE(log.Errors()[0].find("timed task"), std::string::npos);
}

TEST_F(Tasks, AnOperationCalledByNameThatReturnsATaskStartsIt) {
  const Value none;
  // The span has length zero, so no argument is passed; none only supplies a pointer.
  InvokeMethod(w, "Blink", std::span<const Value>(&none, 0));
  engine.Frame();
  EXPECT_EQ(w.log, (std::vector<std::string>{"blink"}));
}

TEST_F(Tasks, StartingOnAnInactiveObjectIsRefused) {
  Log::SetEcho(false);
  LogCapture log;
  w.Owner().SetActive(false);
  TaskHandle h = w.StartTask(w.Scaled(0));
  Log::SetEcho(true);
  EXPECT_FALSE(h.Running());
  // Not even "begin" is there: a refused task does not run up to its first wait.
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
}

}  // namespace
}  // namespace engine
