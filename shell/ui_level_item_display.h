#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <vector>

namespace game {

// One item of the level-up window, as the designers lay it out; nothing fills it yet.
class UI_LevelItemDisplay final : public engine::Component {
  ENGINE_COMPONENT(UI_LevelItemDisplay, Component)

 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Label> ItemName;
  engine::Ref<engine::Label> ItemDesc;
  engine::Ref<engine::SceneObject> ItemLevelGroup;
  engine::Ref<engine::Label> ItemLvl;
  std::vector<engine::Ref<engine::SceneObject>> AllLevelNotches;
  std::vector<engine::Ref<engine::SceneObject>> LeveledNotches;
  engine::Ref<engine::AnimationController> FirstLevelAnimator;
  engine::Ref<engine::SceneObject> FirstLevelObject;

  void Describe(engine::Schema& s) override;
};

}  // namespace game
