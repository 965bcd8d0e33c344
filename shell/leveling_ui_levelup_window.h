#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/ui_level_item_display.h"

#include <vector>

namespace game {

// The level-up window, as the designers lay it out; nothing fills it yet.
class Leveling_UI_LevelupWindow final : public engine::Component {
  ENGINE_COMPONENT(Leveling_UI_LevelupWindow, Component)

 public:
  engine::Ref<engine::RectTransform> WindowRect;
  std::vector<engine::Ref<UI_LevelItemDisplay>> Displays;
  int slots = 3;
  int chooses = 1;
  // A fixed list in the designers' data: one height per number of variants.
  std::vector<float> WindowHeightForVariants;
  engine::Ref<engine::Label> MultiLevelText;

  void Describe(engine::Schema& s) override;
};

}  // namespace game
