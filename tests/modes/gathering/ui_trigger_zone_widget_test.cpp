/*
 * Checks how the trigger-zone widget turns a list of product needs into slots, a fill bar and a
 * backing sized to match. The fixture wires a widget by hand; most tests then call Init, which
 * does part of its work in the call (slots, sizes, target share) and leaves the rest to later
 * frames: the bar's rise, the removal of old slots and a second placing of the backing. It
 * therefore matters on which side of a RunFrames call an expectation stands.
 */
#include "modes/gathering/ui_trigger_zone_widget.h"

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/product_records.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/app/log.h"
#include "platform/core/instantiate.h"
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
    // The asset kinds have to be registered before the controller is fetched from the library
    // further down.
    engine::RegisterAnimAssetKinds(library);
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    wood = &Product("wood");
    stone = &Product("stone");

    engine::SceneObject& slot = world.CreateTemplate("Slot");
    auto& s = slot.AddComponent<UI_ProductSlot>();
    s.icon.Reset(&world.CreateObject("Icon", &slot.GetTransform()).AddComponent<engine::Image>());
    s.label_tmp.Reset(&world.CreateObject("Count", &slot.GetTransform()).AddComponent<engine::Label>());

    root = &world.CreateObject("Widget");
    // The root stays inactive until its references are set, so nothing that runs on activation
    // meets a half-wired widget.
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
    // Three different coordinates, so that a mixed-up axis shows when the backing is compared with
    // the bar.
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
    // The sprites sit on the heap, so the pointers handed to the products hold when the vector
    // grows.
    p.icon.Reset(icons.emplace_back(std::make_unique<engine::Sprite>()).get());
    return p;
  }

  // Finds the slots on active objects under the parent, in the order of the needs. An inactive
  // slot is passed over, which is how replaced slots drop out before they are destroyed.
  std::vector<UI_ProductSlot*> Slots() const {
    return widget->slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>();
  }
  float Fill() const { return widget->fill_progress->FillAmount(); }
  float Cutoff() const { return widget->sprite_mask->AlphaCutoff(); }
  bool Rising() const { return widget->slider_fill_coroutine.Running(); }

  // The engine comes first because the world and library references below are initialised from it,
  // before the constructor body runs.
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
  // The share is taken over the sums, not averaged per product: (2 + 1) / (5 + 3) = 0.375. The
  // mask's cutoff is its complement, 0.625.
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

TEST_F(ZoneWidget, ASecondInitReplacesTheSlotsAndTheRunningFillTask) {
  // A slot the designer left inactive under the parent is not the widget's to remove.
  engine::Ref<engine::SceneObject> spare(&engine::Instantiate(*widget->slot_prefab, widget->slots_parent.Get()).Owner());
  spare->SetActive(false);
  std::vector<Fill_Product_Data> needs{{wood, 2, 5}, {stone, 1, 3}};
  widget->Init(needs);
  // Twelve frames raise the bar by about 0.1, well short of the 0.375 it heads for, so the task is
  // caught in mid-rise.
  engine.RunFrames(12);
  const float risen = Fill();
  EXPECT_GT(risen, 0.05f);
  EXPECT_LT(risen, 0.375f);
  // A copy of the handle, since the second Init overwrites the widget's own.
  const engine::TaskHandle first = widget->slider_fill_coroutine;

  needs[0].current_count = 4;  // 5/8: still rising, from where the bar stands
  widget->Init(needs);
  EXPECT_FALSE(first.Running());
  EXPECT_TRUE(Rising());
  // Six frames but seven steps: the new task takes its first step inside Init. The rise is 7 * 0.5
  // / 60, about 0.058.
  engine.RunFrames(6);
  // One task at half a bar a second; a second one left running would double the rise.
  EXPECT_NEAR(Fill() - risen, 7 * 0.5f / 60, 1e-4f);
  EXPECT_EQ(Slots().size(), 2u);
  EXPECT_EQ(Slots()[0]->label_tmp->text, "4/5");
  // Destruction waits for the end of a frame, and six have run since the second Init, so a spare
  // marked for removal would be gone by now.
  EXPECT_TRUE(spare);

  // A lower target sets the bar down in the call itself.
  std::vector<Fill_Product_Data> next{{wood, 0, 5}, {stone, 1, 5}, {wood, 0, 2}};
  // One of twelve delivered is about 0.083, while the bar already stands above 0.1. The fall is
  // not animated and leaves no task running.
  widget->Init(next);
  EXPECT_FLOAT_EQ(Fill(), 1.0f / 12);
  EXPECT_FLOAT_EQ(Cutoff(), 1 - 1.0f / 12);
  EXPECT_FALSE(Rising());
  // The old slots are out of sight at once, though destroyed only at the frame's end.
  ASSERT_EQ(Slots().size(), 3u);
  // Wood is listed twice and gets two slots: entries are not merged by product.
  EXPECT_EQ(Slots()[2]->label_tmp->text, "0/2");
  engine.RunFrames(1);
  // Children also counts inactive and dying objects, so this holds only after the frame has
  // removed the two old slots.
  EXPECT_EQ(widget->slots_parent->Children().size(), 4u);  // the three and the spare
}

TEST_F(ZoneWidget, AnOverfilledNeedHoldsTheBarFullWhileTheTaskRunsOn) {
  // The sums give (6 + 1) / (5 + 1) = 7/6: the surplus of wood is not cut off at its own need.
  std::vector<Fill_Product_Data> needs{{wood, 6, 5}, {stone, 1, 1}};
  widget->Init(needs);
  EXPECT_EQ(Slots()[0]->label_tmp->text, "6/5");
  EXPECT_FLOAT_EQ(widget->fill_target_percent, 7.0f / 6);
  // At half a bar a second 7/6 would be reached in about 2.3 s. After 3 s the task still runs,
  // because the fill amount stops at 1 and never gets to the target.
  engine.RunFrames(180);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FLOAT_EQ(Cutoff(), 0);
  EXPECT_TRUE(Rising());
}

TEST_F(ZoneWidget, AnEmptyListHeadsForAnEmptyBar) {
  // Starts part full, so that the drop to zero is visible.
  widget->fill_progress->SetFillAmount(0.6f);
  widget->Init({});
  // With no entries both sums are zero; the target has to come out as 0 and not as the result of
  // 0/0.
  EXPECT_EQ(widget->fill_target_percent, 0);
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(Cutoff(), 1);
  engine.RunFrames(2);
  EXPECT_TRUE(Slots().empty());
  EXPECT_FALSE(Rising());
  // The height is 3 per slot plus 0.2, which leaves the bare 0.2 here.
  EXPECT_FLOAT_EQ(widget->sprite_renderer->size.y, 0.2f);
  EXPECT_TRUE(std::isfinite(widget->sprite_renderer->GetTransform().Position().y));
}

TEST_F(ZoneWidget, TheBackingAndTheMaskFollowTheNumberOfSlots) {
  struct Case {
    int entries;
    float height;
    float maskScale;
  };
  // The cases shrink and grow on one widget. The mask's scale is the recorded 0.5 times the number
  // of entries, 4 * 0.5 = 2; scaling from the present value instead would go wrong from the second
  // case on.
  for (const Case c : {Case{4, 12.2f, 2.0f}, Case{1, 3.2f, 0.5f}, Case{2, 6.2f, 1.0f}}) {
    std::vector<Fill_Product_Data> needs(static_cast<size_t>(c.entries), Fill_Product_Data(wood, 0, 1));
    widget->Init(needs);
    engine.RunFrames(1);
    // The width is the one the backing was built with; only the height follows the slots.
    EXPECT_FLOAT_EQ(widget->sprite_renderer->size.x, 2) << c.entries;
    EXPECT_FLOAT_EQ(widget->sprite_renderer->size.y, c.height) << c.entries;
    const vec3 mask = widget->sprite_mask->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(mask.y, c.maskScale) << c.entries;
    EXPECT_FLOAT_EQ(mask.x, 1) << c.entries;
    EXPECT_FLOAT_EQ(mask.z, 1) << c.entries;
  }
}

TEST_F(ZoneWidget, TheBackingSitsOnTheBarAgainAtTheEndOfTheFrame) {
  std::vector<Fill_Product_Data> needs{{wood, 0, 3}};
  widget->Init(needs);
  const vec3 placed = widget->sprite_renderer->GetTransform().Position();
  // The backing takes the bar's position, raised by 0.01: 2 becomes 2.01.
  EXPECT_FLOAT_EQ(placed.y, 2.01f);
  EXPECT_FLOAT_EQ(placed.x, 1);
  EXPECT_FLOAT_EQ(placed.z, 3);
  // The layout moves the bar later in the frame.
  widget->fill_progress->GetTransform().SetPosition({4, 5, 6});
  // Init has also left a placing for the end of this frame, which reads the bar's position afresh.
  engine.RunFrames(1);
  const vec3 settled = widget->sprite_renderer->GetTransform().Position();
  EXPECT_FLOAT_EQ(settled.x, 4);
  EXPECT_FLOAT_EQ(settled.y, 5.01f);
  EXPECT_FLOAT_EQ(settled.z, 6);
}

TEST_F(ZoneWidget, DisablingTheWidgetStopsItsBar) {
  std::vector<Fill_Product_Data> needs{{wood, 1, 2}};
  widget->Init(needs);
  // Half a bar takes 60 frames, so after ten the task is still under way.
  engine.RunFrames(10);
  const float risen = Fill();
  widget->SetEnabled(false);
  EXPECT_FALSE(Rising());
  engine.RunFrames(30);
  EXPECT_EQ(Fill(), risen);
  widget->SetEnabled(true);
  engine.RunFrames(30);
  // Enabling the widget again does not take the rise up where it stopped; that needs another Init.
  EXPECT_EQ(Fill(), risen);
}

TEST_F(ZoneWidget, TheFinalPulseIsTriggered) {
  widget->PlayAnimation_Off();
  // Read before a frame runs, while the trigger is still set.
  EXPECT_TRUE(widget->animator->IsTriggerSet("final_pulse"));
}

TEST_F(ZoneWidget, WithoutALevelManagerTheWidgetIsBuiltAndTheLaterPlacingIsReported) {
  // Removed at once rather than at the frame's end, so that Init already finds no level manager.
  world.DestroyNow(*world.FindObjectOfType<LevelManager>());
  engine::LogCapture log;
  std::vector<Fill_Product_Data> needs{{wood, 1, 2}, {stone, 0, 1}};
  widget->Init(needs);
  EXPECT_EQ(Slots().size(), 2u);
  // Two slots give 2 * 3 + 0.2: the sizing does not depend on the level manager.
  EXPECT_FLOAT_EQ(widget->sprite_renderer->size.y, 6.2f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "level manager"), 1);
  // Nothing is expected afterwards; the frame just has to run through without a level manager.
  engine.RunFrames(1);
}

}  // namespace
}  // namespace game
