#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// A level rule: once every unit under `root` is dead (and there was at least one), invokes
// `onAllDead` once. A merge level wires its win to the enemies' root this way.
class WhenAllDead final : public engine::Component {
  ENGINE_COMPONENT(WhenAllDead, Component)

 public:
  engine::Ref<engine::SceneObject> root;
  engine::CallbackList<> onAllDead;
  bool fired = false;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
