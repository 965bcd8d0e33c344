#pragma once

#include "modes/gathering/natural_product_base.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"

#include <string>
#include <vector>

namespace game {

// One stage of a resource's look as it is worn down: designer data only.
struct ExtractionStage {
  engine::Ref<engine::Transform> model;
  void Describe(engine::Schema& s);
};

// A tree, a rock, a vein: gatherers strike it for its product. The third strike extracts it:
// the destroy events fire, then by its kind it stays (eternal), hides until resumed (renewable)
// or goes (neither). Every enabled resource is in one live list, which answers the nearest query.
class NaturalResource_Base : public engine::Component {
  ENGINE_COMPONENT(NaturalResource_Base, Component)

 public:
  std::vector<ExtractionStage> extraction_stages;
  engine::Ref<engine::AnimationController> animator;  // takes "hit_reaction" and "resume"
  bool renewable = false;
  bool automatic = false;  // never a gatherer's target, never the nearest
  bool isEternal = false;
  engine::Ref<engine::ParticleEffect> damage_ps;
  engine::Ref<NaturalProduct_Base> product_prefab;
  // Where products would be emitted; the resource itself when unset. This mode emits none.
  engine::Ref<engine::Transform> generation_point;
  int generation_count = 3;
  float generation_radius = 2;
  float destroy_delay = 0;  // seconds a non-renewable resource's object outlives its extraction
  std::vector<engine::CallbackList<>> destroy_events;
  engine::CallbackList<> send_product_event;

  int index_extraction = 0;        // strikes so far; a resume does not reset it
  bool extraction_ready = false;   // from extraction until the resume has settled
  engine::Ref<NaturalProduct_Base> current_product;

  // Enabled resources, in order of enabling. Entries of a level that went without its hooks
  // read none and are passed over.
  static std::vector<engine::Ref<NaturalResource_Base>> all_objects;

  bool IsAutomatic() const { return automatic; }
  std::string GetProductID() const;

  void OnDamage();
  void HitEffect();
  void ForceExtraction();
  void ResumeByTimer(float timer);
  virtual void OnCreateProduct(NaturalProduct_Base* product);

  // The resource nearest `initiator` among those strictly within `radius` of `center`, measured
  // in the ground plane; automatic and hidden ones are skipped. None when nothing qualifies.
  static NaturalResource_Base* GetNearestObjectInRadius(const engine::Transform& initiator,
                                                        const engine::Transform& center, float radius);

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kStrikesToExtract = 3;
  static constexpr float kResumeSettleSeconds = 0.8f;

  void Extract();
  void Resume();
  void CreateProduct() {}
};

}  // namespace game
