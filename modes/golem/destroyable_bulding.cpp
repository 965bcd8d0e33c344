#include "modes/golem/destroyable_bulding.h"

#include "platform/core/field_codecs.h"
#include "platform/core/transform.h"

namespace game {

void DestroyableBulding::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("aliveBuilding", aliveBuilding).Required();
  s.Field("blowBuilding", blowBuilding).Required();
  s.Field("pieces", pieces);
  s.Field("explosionForce", explosionForce);
  s.Method("Blow", &DestroyableBulding::Blow);
}

void DestroyableBulding::Blow() {
  aliveBuilding->SetActive(false);
  // The pieces' bodies join the simulation as their model comes on, so the push below already
  // reaches them in this frame.
  blowBuilding->SetActive(true);
  const engine::vec3 centre = GetTransform().Position();
  for (const engine::Ref<engine::Rigidbody>& piece : pieces)
    if (piece) piece->AddExplosionForce(explosionForce, centre, kBlastRadius);
}

}  // namespace game
