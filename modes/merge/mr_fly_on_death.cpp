/*
 * Keeps a rigidbody ready on the unit and, when the unit dies, hands the body over to physics with
 * one impulse up, backwards and randomly to a side.
 */
#include "modes/merge/mr_fly_on_death.h"

#include "platform/app/random.h"
#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void MR_FlyOnDeath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("ExplosionPowerUp", ExplosionPowerUp);
  s.Field("ExplosionPowerSide", ExplosionPowerSide);
  s.Field("ExplosionPowerBack", ExplosionPowerBack);
  s.Method("Died", &MR_FlyOnDeath::Died);
}

void MR_FlyOnDeath::OnStart() {
  U.Reset(GetComponent<Unit>());
  if (!U) return;
  RB.Reset(U->GetComponent<engine::Rigidbody>());
  if (!RB) {
    auto& body = Owner().AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    RB.Reset(&body);
  }
  NMA = U->NMA;
  U->OnDeath.AddListener(*this, [this] { Died(); });
}

void MR_FlyOnDeath::Died() {
  // The agent goes off before the body turns dynamic, so the two don't both drive the transform.
  if (NMA) NMA->SetEnabled(false);
  if (!RB || !U) return;
  // Forces don't move a kinematic body, so this has to precede AddForce.
  RB->isKinematic = false;
  U->SetEnabled(false);
  const float r = engine::Random::Range(-1.0f, 1.0f);
  const engine::Transform& t = GetTransform();
  // With powers up 10, side 4 and back 6, r = -0.5 gives 10 up, 2 to the left and 6 backwards.
  RB->AddForce(engine::vec3(0, 1, 0) * ExplosionPowerUp + t.Right() * r * ExplosionPowerSide - t.Forward() * ExplosionPowerBack,
               engine::ForceMode::Impulse);
}

}  // namespace game
