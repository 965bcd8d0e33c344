#pragma once

#include "platform/core/component.h"

namespace game {

// A level rule for the end of a won fight: `Cheer` stops every living unit of `team` where it
// stands and sets its "win" pose, so the winners stay in view instead of marching on.
class TeamCheer final : public engine::Component {
  ENGINE_COMPONENT(TeamCheer, Component)

 public:
  int team = 0;

  void Describe(engine::Schema& s) override;
  void Cheer();
};

}  // namespace game
