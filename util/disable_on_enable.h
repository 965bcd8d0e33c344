#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

#include <vector>

namespace game {

// Switches the listed objects off when this component is enabled (or its object activated).
class DisableOnEnable final : public engine::Component {
  ENGINE_COMPONENT(DisableOnEnable, Component)

 public:
  std::vector<engine::Ref<engine::SceneObject>> disableOnEnable;  // deactivated in order

  void Describe(engine::Schema& s) override;
  void OnEnable() override;
};

}  // namespace game
