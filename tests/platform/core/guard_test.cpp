#include "platform/core/guard.h"

#include "platform/app/log.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Fails every update and every late update on a reference left empty.
class Broken final : public Component {
  ENGINE_COMPONENT(Broken, Component)
 public:
  Ref<Transform> missing;
  bool failLate = false;
  void OnUpdate() override { missing->Position(); }
  void OnLateUpdate() override {
    if (failLate) missing->Position();
  }
};

class GuardRepeats : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
  // Frames of a quarter second, a time that adds up exactly.
  void Run(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) e.Frame(0.25);
  }
};

TEST_F(GuardRepeats, ARepeatedFailureIsLoggedOnceASecondWithTheCountOfRepeats) {
  Engine engine;
  engine.GetWorld().CreateObject("Archer").AddComponent<Broken>();
  // Paused: the game clock stands still, the real one does not.
  engine.GetClock().SetTimeScale(0);
  LogCapture log;
  Run(engine, 9);  // failures at 0.25, 0.5 ... 2.25 s
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("MissingReference"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("repeated"), std::string::npos) << errors[0];
  for (const std::string& e : {errors[1], errors[2]}) {
    EXPECT_NE(e.find("(in Broken on 'Archer', OnUpdate) [repeated 3 times since last shown]"), std::string::npos)
        << e;
  }
}

TEST_F(GuardRepeats, OtherComponentsHooksAndEnginesAreNotHeldBack) {
  Engine first;
  first.GetWorld().CreateObject("A").AddComponent<Broken>().failLate = true;
  // Two of a kind on one object give the same text, yet are two failures.
  SceneObject& b = first.GetWorld().CreateObject("B");
  b.AddComponent<Broken>();
  b.AddComponent<Broken>();
  LogCapture log;
  Run(first, 2);
  // A's update and late update and each of B's updates, once each.
  EXPECT_EQ(log.Errors().size(), 4u);
  EXPECT_EQ(log.Count(LogLevel::Error, "OnLateUpdate"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "'B'"), 2);
  Run(first, 20);
  log.Clear();
  {
    // A later engine's clock starts again at 0; the first engine's record does not hold it back.
    Engine second;
    second.GetWorld().CreateObject("A").AddComponent<Broken>();
    Run(second, 1);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

TEST_F(GuardRepeats, WithoutAnEngineEveryFailureIsLogged) {
  LogCapture log;
  for (int i = 0; i < 3; ++i)
    Guarded(nullptr, "startup", [] { throw std::runtime_error("no assets"); });
  EXPECT_EQ(log.Count(LogLevel::Error, "no assets"), 3);
}

}  // namespace
}  // namespace engine
