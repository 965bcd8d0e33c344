#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace game {

class Unit;

// A unit's health bar. It leaves its parent on the first frame, keeping its world position.
class CharacterInfoWidget final : public engine::Component {
  ENGINE_COMPONENT(CharacterInfoWidget, Component)

 public:
  engine::Ref<Unit> hc;
  engine::Ref<engine::Image> hpSliderImage;
  bool destroyOnDeath = true;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
