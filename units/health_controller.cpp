/*
 * Applies damage and healing to a health pool and returns from both calls the amount that took
 * effect. OnUpdate counts down the invulnerability that makes TakeDamage return 0, and a
 * controller that is not Alive refuses both calls. OnStart fills the pool and enters the
 * controller in the shared Controllers set; OnDestroy and the destructor both take it out, which
 * is harmless twice.
 */
#include "units/health_controller.h"

#include "platform/core/field_codecs.h"
#include "platform/core/instantiate.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"

#include <algorithm>

namespace game {

std::set<HealthController*> HealthController::Controllers;

void HealthController::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("OnDeath", OnDeath);
  s.Field("OnDamage", OnDamage);
  s.Field("OnDamageDealt", OnDamageDealt);
  s.Field("SpecialName", SpecialName);
  s.Field("Team", Team);
  s.Field("MaxHealth", MaxHealth);
  s.Field("bloodPrefab", bloodPrefab);
  s.Field("invincTime", invincTime);
  s.Method("TakeDamage", &HealthController::TakeDamage);
  s.Method("TakeHealing", &HealthController::TakeHealing);
}

void HealthController::OnStart() {
  Alive = true;
  // Overwrites a Health set earlier, so the starting health is chosen through MaxHealth.
  Health = MaxHealth;
  Controllers.insert(this);
}

void HealthController::OnDestroy() { Controllers.erase(this); }

void HealthController::OnUpdate() {
  if (invincTime > 0) invincTime -= engine::Time::DeltaTime();
}

float HealthController::TakeDamage(float dmg) {
  if (!Alive || !engine::CountdownDone(invincTime)) return 0;
  // Caps the loss at what is left: 30 damage at 20 health applies and returns 20, while OnDamage
  // is still told 30.
  const float applied = std::min(dmg, Health);
  Health -= applied;
  OnDamage.Invoke(dmg);
  if (Health <= 0) {
    // Cleared before the listeners run, so one that damages or heals this controller from OnDeath
    // gets 0 back.
    Alive = false;
    OnDeath.Invoke();
  }
  if (dmg > 0) {
    if (engine::SceneObject* prefab = bloodPrefab.Get()) {
      engine::SceneObject& blood = engine::Instantiate(*prefab, GetTransform().Position(), engine::Identity());
      blood.GetTransform().SetLocalScale({3, 3, 3});
      engine::Destroy(blood, 5);
    }
  }
  return applied;
}

float HealthController::TakeHealing(float heal) {
  if (!Alive) return 0;
  // At 90 of 100 health, healing by 25 applies and returns 10.
  const float applied = std::min(heal, MaxHealth - Health);
  Health += applied;
  return applied;
}

}  // namespace game
