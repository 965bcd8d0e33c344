/*
 * Runs a site's building stages. The start shows stage 0 and opens the needs of the next one; each
 * delivery is counted there, and when all of them are full the index moves up and the view is
 * rebuilt, which opens the following list or closes the site. Past its initial value, fill_stage_
 * is set only in UpdateView; at -1 AddProduct does nothing and TargetedCaptureCount returns an
 * empty list.
 */
#include "modes/gathering/trigger_zone.h"

#include "modes/gathering/product_data_extension.h"
#include "platform/core/field_codecs.h"
#include "platform/core/guard.h"
#include "platform/loop/clock.h"

#include <algorithm>

namespace game {

void TriggerZone::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("ui_widget", ui_widget);
  s.Field("point_for_product", point_for_product).Required();
  s.Field("collider", collider);
  s.Field("stages", stages);
  s.Field("anim", anim);
  s.Field("AfterUpgradeCooldown", AfterUpgradeCooldown);
  s.Method("AddProduct", &TriggerZone::AddProduct);
}

void TriggerZone::OnStart() { UpdateView(); }

void TriggerZone::OnUpdate() {
  if (_aftUpgCd >= 0) _aftUpgCd -= engine::Time::DeltaTime();
}

const std::vector<Fill_Product_Data>* TriggerZone::CurrentFillList() const {
  return fill_stage_ >= 0 ? &stages[fill_stage_].target_products : nullptr;
}

// Built stages stay shown unless the designer asks for them to go once a later one is up.
void TriggerZone::UpdateView() {
  // With three stages and index 0, stage 0 is on, 1 and 2 are off and 1 collects; at index 2 all
  // are built, so collecting ends.
  const int s = index_stage;
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    if (i == s) stages[i].Enable();
    else if (i > s || stages[i].DisableOnUpgraded) stages[i].Disable();
  }
  if (s + 1 < static_cast<int>(stages.size())) {
    fill_stage_ = s + 1;
    ShowNeeds();
  } else {
    fill_stage_ = -1;
    if (collider) collider->SetEnabled(false);
  }
}

void TriggerZone::AddProduct(NaturalProduct_Base& product) {
  if (fill_stage_ < 0) return;
  Product_Data_Extension::AddExistProduct(stages[fill_stage_].target_products, product);
  // Shown before the check, while the stage is still the one counted; CheckReady may set
  // fill_stage_ to -1, which ShowNeeds must not index with.
  ShowNeeds();
  CheckReady();
  if (anim) anim->SetTrigger("tick");
}

void TriggerZone::CheckReady() {
  const auto& needs = stages[fill_stage_].target_products;
  if (!std::all_of(needs.begin(), needs.end(), [](const Fill_Product_Data& e) { return e.IsFull(); })) return;
  _aftUpgCd = AfterUpgradeCooldown;
  index_stage += 1;
  if (index_stage < static_cast<int>(stages.size())) stages[index_stage].Activate();
  UpdateView();
  if (fill_stage_ < 0) ShowComplete();
}

void TriggerZone::ShowNeeds() {
  if (UI_TriggerZone_Widget* widget = ui_widget.Get())
    engine::Guarded(widget, "Init", [&] { widget->Init(stages[fill_stage_].target_products); });
}

void TriggerZone::ShowComplete() {
  if (UI_TriggerZone_Widget* widget = ui_widget.Get())
    engine::Guarded(widget, "PlayAnimation_Off", [&] { widget->PlayAnimation_Off(); });
}

std::vector<Product_Count> TriggerZone::TargetedCaptureCount(const std::vector<Product_Count>& carried) const {
  std::vector<Product_Count> taken;
  const std::vector<Fill_Product_Data>* needs = CurrentFillList();
  if (!needs) return taken;
  for (const Fill_Product_Data& need : *needs) {
    if (need.IsFull() || !need.product) continue;
    // The carried list is not reduced between needs, so two needs of one id are each measured
    // against all of it.
    const int n = Product_Data_Extension::Diff(carried, *need.product, need.MissingCount());
    if (n > 0) taken.emplace_back(need.product.Get(), n);
  }
  return taken;
}

}  // namespace game
