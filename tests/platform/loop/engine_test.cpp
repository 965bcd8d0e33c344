/*
 * Checks the engine's clock and the order of work within a frame. Tests pass explicit frame
 * lengths to Frame and read the results through Time or from a probe component that records its
 * callbacks. Physics runs in fixed steps fed by scaled time, while the other phases run once a
 * frame.
 */
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Notes each callback in order, and the delta time seen inside each physics step.
class PhaseProbe final : public Component {
  ENGINE_COMPONENT(PhaseProbe, Component)
 public:
  std::vector<std::string> phases;
  std::vector<float> physicsDeltas;
  void OnPhysicsStep() override {
    phases.push_back("physics");
    physicsDeltas.push_back(Time::DeltaTime());
  }
  void OnUpdate() override { phases.push_back("update"); }
  void OnLateUpdate() override { phases.push_back("late"); }
};

TEST(Clock, FrameTimeIsClampedAndScaledWhileRealTimeRunsOn) {
  Engine engine;
  // Game time takes at most 1/3 s from one frame, however long it was, while real time counts the
  // full second.
  engine.Frame(1.0);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(Time::TimeSinceStart(), 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(Time::RealTimeSinceStart(), 1.0, 1e-9);
  Time::SetTimeScale(0.5f);
  engine.Frame(0.1);
  EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6f);
  EXPECT_EQ(Time::FrameCount(), 2);
}

TEST(FrameLoop, PhysicsStepsFollowScaledTimeAtMostEightAFrame) {
  struct Case {
    double frameTime;
    float timeScale;
    size_t steps;
  };
  // 0.1 s holds five steps of 0.02 s. One second is clamped to 1/3 s, still room for 16 steps, so
  // the limit of 8 applies. At half scale, 0.05 s gives two steps and leaves 0.01 s over.
  const Case cases[] = {{0.1, 1, 5}, {1.0, 1, 8}, {0.1, 0, 0}, {0.1, 0.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameTime << " s at scale " << c.timeScale);
    Engine engine;
    PhaseProbe& p = engine.GetWorld().CreateObject("p").AddComponent<PhaseProbe>();
    engine.Frame(0.0);  // starts the probe and leaves no physics time over
    p.physicsDeltas.clear();
    Time::SetTimeScale(c.timeScale);
    engine.Frame(c.frameTime);
    EXPECT_EQ(p.physicsDeltas.size(), c.steps);
    for (float d : p.physicsDeltas) EXPECT_FLOAT_EQ(d, 0.02f);  // the step time inside a step
  }
}

TEST(FrameLoop, PhasesRunInOrder) {
  Engine engine;
  PhaseProbe& p = engine.GetWorld().CreateObject("p").AddComponent<PhaseProbe>();
  // Slot callbacks and the probe write to the same list, so their relative order shows.
  std::vector<std::string>& phases = p.phases;
  engine.Slots().readInput.Add([&] { phases.push_back("input"); });
  engine.Slots().completeSceneLoad.Add([&] { phases.push_back("load"); });
  engine.Slots().simulatePhysics.Add([&](float) { phases.push_back("simulate"); });
  engine.Slots().advanceTweens.Add([&] { phases.push_back("tweens"); });
  engine.Slots().moveAgents.Add([&] { phases.push_back("agents"); });
  engine.Slots().advanceAnimation.Add([&] { phases.push_back("animation"); });
  engine.Slots().draw.Add([&] { phases.push_back("draw"); });
  // Gets the probe started first. Its 1/60 s is too short for a physics step, and with the next
  // 0.02 s it makes about 0.037 s, enough for exactly one.
  engine.Frame();
  phases.clear();
  engine.Frame(0.02);
  EXPECT_EQ(phases, (std::vector<std::string>{"input", "load", "physics", "simulate", "update", "tweens", "agents",
                                              "animation", "late", "draw"}));
}

}  // namespace
}  // namespace engine
