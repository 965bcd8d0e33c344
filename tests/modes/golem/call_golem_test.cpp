/*
 * Checks that a call, by Space or by CallIn, shows a hidden golem, holds it still for a delay and
 * then sends it to a target. The unit is active but disabled during the wait; the order enables
 * it, sets its move type and point and switches the caller itself off. That last step makes the
 * call a one-time affair, so a test that repeats it has to reset the component's state.
 */
#include "modes/golem/call_golem.h"
#include "platform/input/input_service.h"
#include "tests/units/unit_world.h"

namespace game::testing {
namespace {

class CallGolemTest : public UnitWorld {
 protected:
  CallGolemTest() {
    unit = &MakeUnit("GolemUnit", 0, {0, 0, 0});
    unit->Owner().SetActive(false);
    target = &world.CreateObject("Target").GetTransform();
    target->SetPosition({0, 0, 12});
    call = &world.CreateObject("Call").AddComponent<CallGolem>();
    call->GolemUnit.Reset(unit);
    call->OrderPos.Reset(target);
  }
  // The release is queued after the frame, so the next frame that runs reads it.
  void Press(engine::Key key) {
    input.Push(engine::InputEvent::KeyDown(key));
    Frames(1);
    input.Push(engine::InputEvent::KeyUp(key));
  }
  bool Ordered() const { return unit->Enabled() && unit->MoveType == 2 && unit->MovePoint == target->Position(); }

  engine::InputService& input = engine::InstallInput(engine);
  Unit* unit = nullptr;
  engine::Transform* target = nullptr;
  CallGolem* call = nullptr;
};

struct DelayCase {
  float delay;
  int framesHeld;  // after the key's frame, in which the golem shows but stands
};

TEST_F(CallGolemTest, SpaceShowsTheGolemHeldStillAndOrdersItOnceTheDelayHasPassed) {
  // Half a second is 30 frames. The key's own frame counts as the first, which leaves 29; with no
  // delay the order falls in the key's frame.
  for (const DelayCase c : {DelayCase{0, 0}, DelayCase{0.5f, 29}}) {
    SCOPED_TRACE(c.delay);
    unit->Owner().SetActive(false);
    unit->MoveType = 0;
    // Both cases share one component, which switched itself off and kept its state after the first
    // order.
    call->SetEnabled(true);
    call->Call = false;
    call->_dly = 0;
    call->OrderDelay = c.delay;
    Frames(5);
    EXPECT_FALSE(unit->Owner().ActiveSelf()) << "nothing before the key";
    Press(engine::Key::Space);
    EXPECT_TRUE(unit->Owner().ActiveSelf());
    if (c.framesHeld > 0) {
      EXPECT_FALSE(unit->Enabled());
      // Stops one frame short, so the two checks pin the order to a single frame.
      Frames(c.framesHeld - 1);
      EXPECT_FALSE(Ordered()) << "one frame early";
      Frames(1);
    }
    EXPECT_TRUE(Ordered());
    EXPECT_FALSE(call->Enabled()) << "done: it runs no more";
  }
}

TEST_F(CallGolemTest, TheCallOperationDoesWhatSpaceDoesAndNothingOnceTheOrderIsGiven) {
  call->OrderDelay = 0.2f;
  Frames(1);
  call->CallIn();
  EXPECT_TRUE(unit->Owner().ActiveSelf());
  EXPECT_FALSE(unit->Enabled());
  Seconds(0.2);
  ASSERT_TRUE(Ordered());
  Seconds(1);
  EXPECT_GT(Pos(*unit).z, 1) << "the golem is on its way";
  // Hidden again by hand, so that a second call taking effect would show.
  unit->Owner().SetActive(false);
  call->CallIn();
  Press(engine::Key::Space);
  EXPECT_FALSE(unit->Owner().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
