#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Unit;

// A bomb unit: its bomb model gives way to the explosion when it dies, and comes back on respawn.
class MR_BombOnDeath final : public engine::Component {
  ENGINE_COMPONENT(MR_BombOnDeath, Component)

 public:
  engine::Ref<Unit> U;
  engine::Ref<engine::SceneObject> DisableOnDeath;
  engine::Ref<engine::SceneObject> EnableOnDeath;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnDeath();
  void OnRespawn();
};

}  // namespace game
