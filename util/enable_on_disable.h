#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

#include <vector>

namespace game {

// Switches the listed objects on when this component is disabled (or its object deactivated).
class EnableOnDisable final : public engine::Component {
  ENGINE_COMPONENT(EnableOnDisable, Component)

 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;  // activated in order

  void Describe(engine::Schema& s) override;
  void OnDisable() override;
};

}  // namespace game
