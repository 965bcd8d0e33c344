#pragma once

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

// A shot's decoration: flies from where it was made to its target in 1 / Speed seconds, lifted
// by Arc over the straight line, following a moving target. It deals nothing itself.
class ArcProjectile final : public engine::Component {
  ENGINE_COMPONENT(ArcProjectile, Component)

 public:
  engine::AnimationCurve Arc;  // height over the line as a function of progress
  engine::vec3 StartPos{0, 0, 0};
  engine::Ref<engine::SceneObject> TrgObj;
  float Speed = 1.3f;  // progress per second
  float t = 0;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
