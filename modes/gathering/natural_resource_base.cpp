/*
 * Counts strikes on a gatherable resource, extracts it, and can bring a renewable one back after a
 * wait. OnDamage and ForceExtraction both set extraction_ready, fire the destroy events and hand
 * over to Extract, except that OnDamage leaves an eternal resource standing. ResumeByTimer leads
 * to Resume, which shows the object again and clears the flag after a settling time. The enable
 * and disable hooks keep the static list that GetNearestObjectInRadius searches.
 */
#include "modes/gathering/natural_resource_base.h"

#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "shell/level_manager.h"
#include "util/transform_extension.h"

#include <algorithm>


namespace game {

std::vector<engine::Ref<NaturalResource_Base>> NaturalResource_Base::all_objects;

void ExtractionStage::Describe(engine::Schema& s) { s.Field("model", model); }

// The two required references are used without a null check in HitEffect, Resume and GetProductID;
// damage_ps is tested before use and may stay unset.
void NaturalResource_Base::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("extraction_stages", extraction_stages);
  s.Field("animator", animator).Required();
  s.Field("renewable", renewable);
  s.Field("automatic", automatic);
  s.Field("isEternal", isEternal);
  s.Field("damage_ps", damage_ps);
  s.Field("product_prefab", product_prefab).Required();
  s.Field("generation_point", generation_point);
  s.Field("generation_count", generation_count);
  s.Field("generation_radius", generation_radius);
  s.Field("destroy_delay", destroy_delay);
  s.Field("destroy_events", destroy_events);
  s.Field("send_product_event", send_product_event);
  s.Method("OnDamage", &NaturalResource_Base::OnDamage);
  s.Method("HitEffect", &NaturalResource_Base::HitEffect);
  s.Method("ForceExtraction", &NaturalResource_Base::ForceExtraction);
  s.Method("ResumeByTimer", &NaturalResource_Base::ResumeByTimer);
  s.Method("OnCreateProduct", &NaturalResource_Base::OnCreateProduct);
}

std::string NaturalResource_Base::GetProductID() const { return product_prefab->ID(); }

void NaturalResource_Base::OnStart() {
  if (!generation_point) generation_point.Reset(&GetTransform());
}

void NaturalResource_Base::OnEnable() {
  // Dead entries go first, so the list does not fill up with resources that vanished without
  // OnDisable. The search below then keeps one entry per resource.
  std::erase_if(all_objects, [](const auto& r) { return !r; });
  if (std::none_of(all_objects.begin(), all_objects.end(), [this](const auto& r) { return r.Get() == this; }))
    all_objects.emplace_back(this);
}

void NaturalResource_Base::OnDisable() {
  std::erase_if(all_objects, [this](const auto& r) { return !r || r.Get() == this; });
}

void NaturalResource_Base::HitEffect() {
  if (damage_ps) damage_ps->Play();
  animator->SetTrigger("hit_reaction");
}

// Strikes 1 and 2 only play the effect and count; strike 3 extracts. Later ones still count but
// return on extraction_ready. Since the count outlives a resume, a renewable resource that was
// struck down goes again at the first strike after it has settled.
void NaturalResource_Base::OnDamage() {
  HitEffect();
  index_extraction += 1;
  if (index_extraction < kStrikesToExtract || extraction_ready) return;
  // Set before the events run, so a callback that strikes or forces this resource again cannot
  // fire them a second time.
  extraction_ready = true;
  for (const auto& events : destroy_events) events.Invoke();
  if (isEternal) return;
  Extract();
}

// Extracts at once whatever the strike count, which stays unchanged; isEternal is not consulted.
void NaturalResource_Base::ForceExtraction() {
  if (extraction_ready) return;
  extraction_ready = true;
  for (const auto& events : destroy_events) events.Invoke();
  Extract();
}

// Hides a renewable resource, or removes a spent one: the component at once, so nothing strikes
// it again, and its object after the delay.
void NaturalResource_Base::Extract() {
  engine::SceneObject& object = Owner();
  if (renewable) {
    object.SetActive(false);
    return;
  }
  engine::World& world = engine::World::Current();
  world.Destroy(*this);
  world.Destroy(object, destroy_delay);
}

void NaturalResource_Base::ResumeByTimer(float timer) {
  if (timer <= 0) return Resume();
  // The wait runs on the level manager: this object is inactive while it waits.
  LevelManager* manager = LevelManager::Instance();
  if (!manager)
    return engine::Log::Error("Resource '{}' cannot wait to resume: the level has no level manager",
                              Owner().Name());
  // The timer may outlast the resource, so the callback holds a Ref and does nothing once that
  // reads none.
  engine::Ref<NaturalResource_Base> self(this);
  manager->StartTimer(timer, [self] {
    if (self) self->Resume();
  });
}

void NaturalResource_Base::Resume() {
  Owner().SetActive(true);
  animator->SetTrigger("resume");
  LevelManager* manager = LevelManager::Instance();
  // Checked before the colliders are touched, because only the timer below switches them on again.
  if (!manager)
    return engine::Log::Error("Resource '{}' cannot settle after its resume: the level has no level manager",
                              Owner().Name());
  // No strike lands while the resource grows back.
  std::vector<engine::Ref<engine::Collider>> colliders;
  for (engine::Collider* c : Owner().GetComponents<engine::Collider>()) {
    c->SetEnabled(false);
    colliders.emplace_back(c);
  }
  engine::Ref<NaturalResource_Base> self(this);
  // extraction_ready stays set for these 0.8 seconds, so a direct call of OnDamage or
  // ForceExtraction cannot extract the resource either.
  manager->StartTimer(kResumeSettleSeconds, [self, colliders] {
    for (const auto& c : colliders)
      if (c) c->SetEnabled(true);
    if (self) self->extraction_ready = false;
  });
}

void NaturalResource_Base::OnCreateProduct(NaturalProduct_Base* product) {
  if (!product)
    return engine::Log::Error("Resource '{}': OnCreateProduct was given no product", Owner().Name());
  product->GotoPlayer();
}

// `center` and `radius` filter, `initiator` ranks. With radius 5, a resource 4 from the center and
// 10 from the initiator beats one 3 from the center and 12 from the initiator; one exactly 5 from
// the center is out.
NaturalResource_Base* NaturalResource_Base::GetNearestObjectInRadius(const engine::Transform& initiator,
                                                                     const engine::Transform& center,
                                                                     float radius) {
  NaturalResource_Base* best = nullptr;
  // Also a ceiling: a resource 1000 or more from the initiator is not chosen.
  float bestDistance = 1000;
  for (const auto& entry : all_objects) {
    NaturalResource_Base* resource = entry.Get();
    if (!resource || resource->automatic) continue;
    if (Transform_Extension::DistanceXZ(resource->GetTransform(), center.Position()) >= radius) continue;
    const float d = Transform_Extension::DistanceXZ(resource->GetTransform(), initiator.Position());
    // Strictly less, so of equally distant resources the one enabled first wins.
    if (d < bestDistance) {
      best = resource;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
