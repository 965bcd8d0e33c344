#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

#include <string>

namespace game {

class AfterSeconds;

// Shows on screen how long a time limit has left: `prefix` then minutes and seconds ("1:05"),
// the seconds rounded up, 0:00 once the limit is reached.
class TimeLeftLabel final : public engine::Component {
  ENGINE_COMPONENT(TimeLeftLabel, Component)

 public:
  engine::Ref<AfterSeconds> rule;
  engine::Ref<engine::Label> label;
  std::string prefix;

  void Describe(engine::Schema& s) override;
  // After the frame's updates, so it shows the time the rule has just counted.
  void OnLateUpdate() override;
};

}  // namespace game
