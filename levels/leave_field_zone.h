#pragma once

#include "platform/core/component.h"

namespace game {

// A level rule on a trigger volume at the far end of the lanes: a unit of `team` whose body
// walks into it has crossed the field and leaves the fight as if it had fallen. Units only
// fight their own lane, so without it a round whose survivors found no enemy in their lanes
// would never end.
class LeaveFieldZone final : public engine::Component {
  ENGINE_COMPONENT(LeaveFieldZone, Component)

 public:
  int team = 0;  // the side whose units leave here

  void Describe(engine::Schema& s) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
