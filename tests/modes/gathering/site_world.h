#pragma once

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/trigger_zone.h"
#include "modes/gathering/ui_product_slot.h"
#include "modes/gathering/ui_trigger_zone_widget.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/asset_library.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/level_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

using engine::vec3;

// Building sites and the products sent to them, on a level with a level manager, without
// gravity, whose layer table has the two product layers. Frames are 1/60 s.
class SiteWorld : public ::testing::Test {
 protected:
  SiteWorld() {
    physics.SetGravity({0, 0, 0});
    world.Layers().SetLayerName(kProductLayer, "product");
    world.Layers().SetLayerName(kProductFloorLayer, "product_floor");
    engine::RegisterAnimAssetKinds(library);
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    wood = &Product("wood");
    stone = &Product("stone");
  }

  // A product template with the given flight speed.
  NaturalProduct_Base& Product(const std::string& id, float speed = 1) {
    auto& p = world.CreateTemplate(id).AddComponent<NaturalProduct_Base>();
    p.id = id;
    p.speed = speed;
    return p;
  }
  // A live product at `at`, with a body and a collider when `physical`.
  NaturalProduct_Base& LiveProduct(NaturalProduct_Base& kind, vec3 at, float speed, bool physical = false) {
    engine::SceneObject& o = world.CreateObject(kind.id + "Piece");
    o.SetActive(false);  // created once its fields are set, as a scene file's objects are
    o.GetTransform().SetPosition(at);
    auto& p = o.AddComponent<NaturalProduct_Base>();
    p.id = kind.id;
    p.speed = speed;
    if (physical) {
      p.collider.Reset(&o.AddComponent<engine::BoxCollider>());
      p.rigidbody.Reset(&o.AddComponent<engine::Rigidbody>());
      p.rigidbody->mass = 2;
    }
    o.SetActive(true);
    return p;
  }

  using Needs = std::vector<std::pair<NaturalProduct_Base*, int>>;
  // A zone at `at` whose delivery point is the zone itself, with one stage per entry of
  // `stageNeeds` (stage 0's needs are not collected); each stage shows one child object.
  TriggerZone& Zone(const std::string& name, vec3 at, const std::vector<Needs>& stageNeeds) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& zone = o.AddComponent<TriggerZone>();
    zone.point_for_product.Reset(&o.GetTransform());
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    zone.collider.Reset(&box);
    auto& anim = o.AddComponent<engine::AnimationController>();
    engine::ReadContext ctx;
    anim.controller.Reset(
        static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "TriggerZone", ctx)));
    zone.anim.Reset(&anim);
    for (size_t i = 0; i < stageNeeds.size(); ++i) {
      BuildStage& stage = zone.stages.emplace_back();
      for (auto [product, count] : stageNeeds[i]) stage.target_products.emplace_back(product, 0, count);
      stage.activate_objects.emplace_back(
          &world.CreateObject(name + "Stage" + std::to_string(i), &o.GetTransform()).GetTransform());
    }
    return zone;
  }
  // A widget over the zone, built as the shipped one is; its controller is not advanced, so a
  // set trigger stays readable.
  UI_TriggerZone_Widget& Widget(TriggerZone& zone) {
    engine::SceneObject& slot = world.CreateTemplate("Slot");
    auto& s = slot.AddComponent<UI_ProductSlot>();
    s.icon.Reset(&world.CreateObject("Icon", &slot.GetTransform()).AddComponent<engine::Image>());
    s.label_tmp.Reset(&world.CreateObject("Count", &slot.GetTransform()).AddComponent<engine::Label>());
    engine::SceneObject& o = world.CreateObject("Widget", &zone.GetTransform());
    o.SetActive(false);
    auto part = [&](const std::string& name) -> engine::SceneObject& { return world.CreateObject(name, &o.GetTransform()); };
    auto& anim = o.AddComponent<engine::AnimationController>();
    engine::ReadContext ctx;
    anim.controller.Reset(static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "ZoneWidget", ctx)));
    auto& w = o.AddComponent<UI_TriggerZone_Widget>();
    w.animator.Reset(&anim);
    w.slot_prefab.Reset(&s);
    w.slots_parent.Reset(&part("Slots").GetTransform());
    w.fill_progress.Reset(&part("Bar").AddComponent<engine::Image>());
    w.sprite_mask.Reset(&part("Mask").AddComponent<engine::SpriteMask>());
    w.sprite_renderer.Reset(&part("Backing").AddComponent<engine::SpriteRenderer>());
    o.SetActive(true);
    zone.ui_widget.Reset(&w);
    return w;
  }
  // The labels of the widget's slots, once the frame's destructions are done.
  static std::vector<std::string> Labels(const UI_TriggerZone_Widget& w) {
    std::vector<std::string> labels;
    for (UI_ProductSlot* slot : w.slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>())
      labels.push_back(slot->label_tmp->text);
    return labels;
  }
  static bool Pulsed(const UI_TriggerZone_Widget& w) { return w.animator->IsTriggerSet("final_pulse"); }

  static int Arrived(const TriggerZone& zone, int entry = 0) {
    return zone.CurrentFillList() ? zone.CurrentFillList()->at(static_cast<size_t>(entry)).current_count : -1;
  }
  static bool Shown(const TriggerZone& zone, int stage) {
    return zone.stages.at(static_cast<size_t>(stage)).activate_objects.at(0)->Owner().ActiveSelf();
  }
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }

  static constexpr int kProductLayer = 11;
  static constexpr int kProductFloorLayer = 12;

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  NaturalProduct_Base* wood = nullptr;
  NaturalProduct_Base* stone = nullptr;
};

}  // namespace game::testing
