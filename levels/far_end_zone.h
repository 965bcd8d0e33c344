#pragma once

#include "platform/core/component.h"

namespace game {

// A level rule on a trigger volume at the far end of the lanes: a unit of `team` whose body
// walks into it has crossed the field and stops there, in sight, instead of walking on. Whether
// its round is over is the lane rule's call (`LaneStalemate`).
class FarEndZone final : public engine::Component {
  ENGINE_COMPONENT(FarEndZone, Component)

 public:
  int team = 0;  // the side whose units stop here

  void Describe(engine::Schema& s) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
