#pragma once

#include "modes/gathering/build_stage.h"
#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/product_records.h"
#include "modes/gathering/ui_trigger_zone_widget.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

#include <vector>

namespace game {

// A building site. Stage 0 is its look before anything is built; every later stage is built in
// order once each product it needs has arrived. Products arrive only through AddProduct (their
// flight's end), never through the zone's trigger volume. When the last stage stands the zone
// takes no more products, its collider goes off and its widget plays its final pulse.
class TriggerZone final : public engine::Component {
  ENGINE_COMPONENT(TriggerZone, Component)

 public:
  // Designer settings.
  engine::Ref<UI_TriggerZone_Widget> ui_widget;      // shows the needs; a site works without one
  engine::Ref<engine::Transform> point_for_product;  // the delivery point products fly to
  engine::Ref<engine::Collider> collider;            // switched off once the last stage stands
  std::vector<BuildStage> stages;
  engine::Ref<engine::AnimationController> anim;  // "tick" on every delivery while collecting
  float AfterUpgradeCooldown = 2;                 // seconds

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // A product has arrived: counted on the first entry of its id in the next stage's needs.
  void AddProduct(NaturalProduct_Base& product);
  // How much of `carried` the zone would take now: per unfilled need, what the carried list can
  // give of what is missing. Changes neither the zone nor the list.
  std::vector<Product_Count> TargetedCaptureCount(const std::vector<Product_Count>& carried) const;

  int IndexStage() const { return index_stage; }
  // The needs being collected (the next stage's), or none once the last stage stands or before
  // the zone's first frame.
  const std::vector<Fill_Product_Data>* CurrentFillList() const;
  float AfterUpgradeCooldownLeft() const { return _aftUpgCd; }

 private:
  void UpdateView();
  void CheckReady();
  // The widget is display only: its faults are logged and never stop the site from building.
  void ShowNeeds();
  void ShowComplete();

  int index_stage = 0;
  int fill_stage_ = -1;  // the stage whose needs are collected; -1 for none
  float _aftUpgCd = 0;
};

}  // namespace game
