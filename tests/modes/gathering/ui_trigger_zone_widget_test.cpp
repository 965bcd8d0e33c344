#include "modes/gathering/ui_trigger_zone_widget.h"

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/product_records.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"
#include "shell/level_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::vec3;

// A zone widget built as the shipped template is: a bar, a mask recorded at height scale 0.5, a
// backing sprite 2 wide, a slot template with an icon and a label; frames of 1/60 s on a level
// with a level manager.
class ZoneWidget : public ::testing::Test {
 protected:
  ZoneWidget() {
    engine::RegisterAnimAssetKinds(library);
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    wood = &Product("wood");
    stone = &Product("stone");

    engine::SceneObject& slot = world.CreateTemplate("Slot");
    auto& s = slot.AddComponent<UI_ProductSlot>();
    s.icon.Reset(&world.CreateObject("Icon", &slot.GetTransform()).AddComponent<engine::Image>());
    s.label_tmp.Reset(&world.CreateObject("Count", &slot.GetTransform()).AddComponent<engine::Label>());

    root = &world.CreateObject("Widget");
    root->SetActive(false);
    auto child = [this](const std::string& name) -> engine::SceneObject& {
      return world.CreateObject(name, &root->GetTransform());
    };
    auto& anim = root->AddComponent<engine::AnimationController>();
    engine::ReadContext ctx;
    anim.controller.Reset(static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "ZoneWidget", ctx)));
    widget = &root->AddComponent<UI_TriggerZone_Widget>();
    widget->animator.Reset(&anim);
    widget->slot_prefab.Reset(&s);
    widget->slots_parent.Reset(&child("Slots").GetTransform());
    engine::SceneObject& bar = child("Bar");
    bar.GetTransform().SetPosition({1, 2, 3});
    widget->fill_progress.Reset(&bar.AddComponent<engine::Image>());
    widget->fill_progress->SetFillAmount(0);
    engine::SceneObject& mask = child("Mask");
    mask.GetTransform().SetLocalScale({1, 0.5f, 1});
    widget->sprite_mask.Reset(&mask.AddComponent<engine::SpriteMask>());
    auto& backing = child("Backing").AddComponent<engine::SpriteRenderer>();
    backing.size = {2, 1};
    widget->sprite_renderer.Reset(&backing);
    root->SetActive(true);
  }

  NaturalProduct_Base& Product(const std::string& id) {
    auto& p = world.CreateTemplate(id).AddComponent<NaturalProduct_Base>();
    p.id = id;
    p.icon.Reset(icons.emplace_back(std::make_unique<engine::Sprite>()).get());
    return p;
  }

  std::vector<UI_ProductSlot*> Slots() const {
    return widget->slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>();
  }
  float Fill() const { return widget->fill_progress->FillAmount(); }
  float Cutoff() const { return widget->sprite_mask->AlphaCutoff(); }
  bool Rising() const { return widget->slider_fill_coroutine.Running(); }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  std::vector<std::unique_ptr<engine::Sprite>> icons;
  NaturalProduct_Base* wood = nullptr;
  NaturalProduct_Base* stone = nullptr;
  engine::SceneObject* root = nullptr;
  UI_TriggerZone_Widget* widget = nullptr;
};

TEST_F(ZoneWidget, ShowsEachNeedWithItsCountsAndHeadsForTheShareDelivered) {
  std::vector<Fill_Product_Data> needs{{wood, 2, 5}, {stone, 1, 3}};
  widget->Init(needs);
  const std::vector<UI_ProductSlot*> slots = Slots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->label_tmp->text, "2/5");
  EXPECT_EQ(slots[0]->icon->sprite.Get(), wood->icon.Get());
  EXPECT_EQ(slots[1]->label_tmp->text, "1/3");
  EXPECT_EQ(slots[1]->icon->sprite.Get(), stone->icon.Get());
  EXPECT_FLOAT_EQ(widget->fill_target_percent, 0.375f);
  EXPECT_TRUE(Rising());

  engine.RunFrames(60);  // 0.375 of the bar takes 0.75 s at half a bar a second
  EXPECT_FLOAT_EQ(Fill(), 0.375f);
  EXPECT_FLOAT_EQ(Cutoff(), 0.625f);
  EXPECT_FALSE(Rising());
}

}  // namespace
}  // namespace game
