#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

// One product in a widget: its icon and a count beside it.
class UI_ProductSlot final : public engine::Component {
  ENGINE_COMPONENT(UI_ProductSlot, Component)

 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> label_tmp;

  void Describe(engine::Schema& s) override;
};

}  // namespace game
