#include "levels/after_seconds.h"
#include "levels/time_left_label.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TimeLeftLabel, ShowsTheLimitsSecondsLeftRoundedUpAsMinutesAndSecondsDownToZero) {
  engine::Engine engine;
  engine::SceneObject& o = engine.GetWorld().CreateObject("Level");
  auto& rule = o.AddComponent<AfterSeconds>();
  rule.seconds = 65;
  auto& label = o.AddComponent<engine::Label>();
  auto& shown = o.AddComponent<TimeLeftLabel>();
  shown.rule.Reset(&rule);
  shown.label.Reset(&label);
  shown.prefix = "Time ";
  struct Sample {
    int frames;  // run before reading, at 60 a second
    const char* text;
  };
  // Read away from the whole seconds, where the float count of the rule may lie either side.
  for (const Sample& s : {Sample{1, "Time 1:05"}, Sample{59 + 30, "Time 1:04"}, Sample{60 * 59, "Time 0:05"},
                          Sample{60 * 4, "Time 0:01"}, Sample{60, "Time 0:00"}, Sample{60, "Time 0:00"}}) {
    engine.RunFrames(s.frames);
    EXPECT_EQ(label.text, s.text) << "after frame " << engine.GetClock().FrameCount();
  }
  EXPECT_TRUE(rule.fired);
}

}  // namespace
}  // namespace game
