#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class SquadPoint;

// Lets two squads manage one leader unit: on the first frame `To`'s leader slot takes the unit
// `From`'s leader slot holds then (typically one placed in the scene).
class TransferSquadLeader final : public engine::Component {
  ENGINE_COMPONENT(TransferSquadLeader, Component)

 public:
  engine::Ref<SquadPoint> From;
  engine::Ref<SquadPoint> To;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
};

}  // namespace game
