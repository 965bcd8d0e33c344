#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <vector>

namespace game {

// A level rule: once every listed object is inactive in the hierarchy, invokes `onAllInactive`
// once. A destroyed object counts as inactive; an empty list never fires. A siege level wires
// its win to the towers' intact models this way.
class WhenAllInactive final : public engine::Component {
  ENGINE_COMPONENT(WhenAllInactive, Component)

 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;
  engine::CallbackList<> onAllInactive;
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
