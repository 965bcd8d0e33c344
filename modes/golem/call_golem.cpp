#include "modes/golem/call_golem.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "units/unit.h"

namespace game {

void CallGolem::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("GolemUnit", GolemUnit).Required();
  s.Field("OrderDelay", OrderDelay);
  s.Field("OrderPos", OrderPos).Required();
  s.Method("CallIn", &CallGolem::CallIn);
}

void CallGolem::CallIn() {
  if (IsActiveAndEnabled()) Summon();
}

// A button's click comes in the input step, before this frame's update, so the update below
// counts the delay from the same frame as a key press would.
void CallGolem::Summon() {
  GolemUnit->Owner().SetActive(true);
  GolemUnit->SetEnabled(false);
  Call = true;
}

void CallGolem::OnUpdate() {
  if (engine::Input::KeyWentDown(engine::Key::Space)) Summon();
  else if (!Call) return;
  _dly += engine::Time::DeltaTime();
  if (!engine::TimeReached(_dly, OrderDelay)) return;
  SetEnabled(false);
  GolemUnit->SetEnabled(true);
  GolemUnit->OrderMoveAttack(OrderPos->Position());
}

}  // namespace game
