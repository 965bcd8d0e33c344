#include "modes/gathering/ui_trigger_zone_widget.h"

#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "shell/level_manager.h"

#include <string>

namespace game {

namespace {
constexpr float kFillSpeed = 0.5f;          // bar lengths per second of game time
constexpr float kBackingAboveBar = 0.01f;  // keeps the backing from fighting the bar for depth
}  // namespace

void UI_TriggerZone_Widget::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("animator", animator).Required();
  s.Field("slot_prefab", slot_prefab).Required();
  s.Field("slots_parent", slots_parent).Required();
  s.Field("fill_progress", fill_progress).Required();
  s.Field("one_height_rect", one_height_rect);
  s.Field("sprite_mask", sprite_mask).Required();
  s.Field("sprite_renderer", sprite_renderer).Required();
  s.Field("base_sprite_height", base_sprite_height);
  s.Field("base_sprite_height_offset", base_sprite_height_offset);
  s.Method("PlayAnimation_Off", &UI_TriggerZone_Widget::PlayAnimation_Off);
}

void UI_TriggerZone_Widget::OnCreate() {
  mask_base_scale = sprite_mask->GetTransform().LocalScale();
  sprite_base_scale = sprite_renderer->GetTransform().LocalScale();
  scale_factor = sprite_base_scale.y / one_height_rect;
  size_scale_factor = base_sprite_height / one_height_rect;
}

// Tasks outlive a disabled component unless stopped; a disabled widget's bar stands still.
void UI_TriggerZone_Widget::OnDisable() {
  StopAllTasks();
  slider_fill_coroutine = {};
}

void UI_TriggerZone_Widget::Init(const std::vector<Fill_Product_Data>& list) {
  // Hidden at once: the destruction waits for the frame's end, and until then the old slots
  // would still be drawn and stacked with the new ones.
  for (UI_ProductSlot* old : slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>()) {
    old->Owner().SetActive(false);
    engine::Destroy(old->Owner());
  }

  int sum = 0;
  int total = 0;
  for (const Fill_Product_Data& entry : list) {
    UI_ProductSlot& slot = engine::Instantiate(*slot_prefab, slots_parent.Get());
    slot.icon->sprite = entry.product ? entry.product->icon : engine::Ref<engine::Sprite>();
    slot.label_tmp->SetText(std::to_string(entry.current_count) + "/" + std::to_string(entry.max_count));
    sum += entry.current_count;
    total += entry.max_count;
  }
  // Nothing needed (an empty list) leaves the bar empty rather than at 0/0.
  fill_target_percent = total != 0 ? static_cast<float>(sum) / static_cast<float>(total) : 0.0f;

  StopTask(slider_fill_coroutine);
  slider_fill_coroutine = StartTask(Fill_Croutine());

  entry_count_ = static_cast<int>(list.size());
  UpdateSprite(entry_count_);
  // Once the frame's layout has settled, the backing is placed again.
  LevelManager* manager = LevelManager::Instance();
  if (!manager)
    return engine::Log::Error("Zone widget '{}' cannot place its backing at the frame's end: the level has no level manager",
                              Owner().Path());
  engine::Ref<UI_TriggerZone_Widget> self(this);
  manager->StartTimerForEndOfFrame([self] {
    if (self) self->UpdateSprite(self->entry_count_);
  });
}

void UI_TriggerZone_Widget::PlayAnimation_Off() { animator->SetTrigger("final_pulse"); }

void UI_TriggerZone_Widget::UpdateSprite(int count) {
  sprite_renderer->size = {sprite_renderer->size.x, base_sprite_height * static_cast<float>(count) + base_sprite_height_offset};
  sprite_mask->GetTransform().SetLocalScale(mask_base_scale +
                                            engine::vec3(0, mask_base_scale.y * static_cast<float>(count - 1), 0));
  sprite_renderer->GetTransform().SetPosition(fill_progress->GetTransform().Position() + engine::vec3(0, kBackingAboveBar, 0));
}

engine::Task UI_TriggerZone_Widget::Fill_Croutine() {
  // Rises smoothly; a lower target is met at once. The image holds the amount within 0 to 1, so a
  // target past 1 keeps the task running until the next Init.
  while (fill_progress->FillAmount() < fill_target_percent) {
    fill_progress->SetFillAmount(fill_progress->FillAmount() + kFillSpeed * engine::Time::DeltaTime());
    sprite_mask->SetAlphaCutoff(1 - fill_progress->FillAmount());
    co_await engine::EndOfFrame();
  }
  fill_progress->SetFillAmount(fill_target_percent);
  sprite_mask->SetAlphaCutoff(1 - fill_progress->FillAmount());
  slider_fill_coroutine = {};
}

}  // namespace game
