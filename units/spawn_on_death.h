#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

// Sets off a one-shot effect where its unit dies (a poof of smoke), left standing in the world
// so it plays out while the body goes; the effect removes itself.
class SpawnOnDeath final : public engine::Component {
  ENGINE_COMPONENT(SpawnOnDeath, Component)

 public:
  engine::Ref<engine::SceneObject> effectPrefab;
  engine::vec3 offset{0, 0, 0};  // from the unit's position, in world space

  void Describe(engine::Schema& s) override;
  void OnStart() override;
};

}  // namespace game
