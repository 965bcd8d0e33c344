#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"

namespace game {

// A level rule: `seconds` of game time after the level starts, invokes `onElapsed` once
// (a time limit, a scripted hint).
class AfterSeconds final : public engine::Component {
  ENGINE_COMPONENT(AfterSeconds, Component)

 public:
  float seconds = 0;
  engine::CallbackList<> onElapsed;
  double elapsed = 0;  // in double: a float sum of 60 Hz frame times drifts past the due slack within a minute
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
