#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

#include <vector>

namespace game {

// A tower that can be blown apart: its intact model gives way to a broken one whose pieces are
// thrown out from the tower's own position.
class DestroyableBulding final : public engine::Component {
  ENGINE_COMPONENT(DestroyableBulding, Component)

 public:
  static constexpr float kBlastRadius = 15;  // world units; pieces farther out are not pushed

  engine::Ref<engine::SceneObject> aliveBuilding;  // the intact model
  engine::Ref<engine::SceneObject> blowBuilding;   // the broken model, inactive until the blow
  std::vector<engine::Ref<engine::Rigidbody>> pieces;  // of the broken model
  float explosionForce = 300;  // newtons at the tower's position, falling off to 0 at the radius

  void Describe(engine::Schema& s) override;

  // Also again on a broken tower: the models are switched once more and the pieces pushed again.
  void Blow();
};

}  // namespace game
