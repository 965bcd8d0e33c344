#pragma once

#include "modes/gathering/product_records.h"
#include "modes/gathering/ui_product_slot.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

#include <vector>

namespace game {

// Floats over a building site: a slot for each product its next stage needs (icon and
// "arrived/needed"), a bar rising toward the share delivered, and a backing sprite whose height
// follows the number of slots.
class UI_TriggerZone_Widget final : public engine::Component {
  ENGINE_COMPONENT(UI_TriggerZone_Widget, Component)

 public:
  // Designer data.
  engine::Ref<engine::AnimationController> animator;  // trigger "final_pulse"
  engine::Ref<UI_ProductSlot> slot_prefab;
  engine::Ref<engine::Transform> slots_parent;
  engine::Ref<engine::Image> fill_progress;
  float one_height_rect = 1;
  engine::Ref<engine::SpriteMask> sprite_mask;  // its alpha cut-off follows the bar
  engine::Ref<engine::SpriteRenderer> sprite_renderer;  // the backing
  float base_sprite_height = 3;           // backing height per slot
  float base_sprite_height_offset = 0.2f;  // backing height beyond the slots

  // Run-time state.
  engine::TaskHandle slider_fill_coroutine;  // the running fill task, if any
  float fill_target_percent = 0;             // the share the bar heads for
  engine::vec3 mask_base_scale{1, 1, 1};     // recorded on creation
  engine::vec3 sprite_base_scale{1, 1, 1};   // recorded on creation
  float scale_factor = 0;
  float size_scale_factor = 0;

  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  void OnDisable() override;

  // Rebuilds the slots and restarts the bar for a stage's needs; called on every change.
  void Init(const std::vector<Fill_Product_Data>& list);
  // The site is complete.
  void PlayAnimation_Off();

 private:
  void UpdateSprite(int count);
  engine::Task Fill_Croutine();

  int entry_count_ = 0;  // entries of the list last shown
};

}  // namespace game
