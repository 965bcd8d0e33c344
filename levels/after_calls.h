#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"

namespace game {

// A level rule: the `calls`-th call of `Call` invokes `onReached`, once; later calls do
// nothing. Other callback lists call it (three chests opened, five kills). A `calls` of 0 or
// less fires on the first call.
class AfterCalls final : public engine::Component {
  ENGINE_COMPONENT(AfterCalls, Component)

 public:
  int calls = 1;
  engine::CallbackList<> onReached;
  int counted = 0;
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void Call();
};

}  // namespace game
