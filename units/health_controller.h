#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <set>
#include <string>

namespace game {

// The health of an entity that is not a unit (towers, props): damage with a spell of
// invulnerability, healing up to the maximum, death once.
class HealthController final : public engine::Component {
  ENGINE_COMPONENT(HealthController, Component)

 public:
  using GenericEntityEvent = engine::CallbackList<>;
  using FloatEntityEvent = engine::CallbackList<float>;

  GenericEntityEvent OnDeath;
  FloatEntityEvent OnDamage;       // with the damage asked for, not the damage applied
  FloatEntityEvent OnDamageDealt;  // offered to other components; nothing here calls it
  std::string SpecialName;
  int Team = 0;
  float MaxHealth = 0;
  float Health = 0;
  bool Alive = false;
  // Every controller from its first frame until it is destroyed.
  static std::set<HealthController*> Controllers;
  engine::Ref<engine::SceneObject> bloodPrefab;
  float invincTime = 0;  // seconds of invulnerability left

  float percentHealth() const { return MaxHealth == 0 ? 0 : Health / MaxHealth; }

  // Also when the world goes without hooks, so the set never holds a freed controller.
  ~HealthController() override { Controllers.erase(this); }
  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  float TakeDamage(float dmg);
  float TakeHealing(float heal);
};

}  // namespace game
