/*
 * Waits until the unit on or above its object has no health left, then puts the dissolve copy on
 * the renderer and raises the dissolve amount with time. The component disables itself when the
 * time is up. Revert rewinds the timer and enables it again for the next death.
 */
#include "units/dissolve_on_death.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "units/unit.h"

namespace game {

void DissolveOnDeath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("ProtoMaterial", ProtoMaterial).Required();
  s.Field("DissolveTime", DissolveTime);
  s.Method("Revert", &DissolveOnDeath::Revert);
}

void DissolveOnDeath::OnStart() {
  HC.Reset(Owner().GetComponentInParent<Unit>());
  R.Reset(GetComponent<engine::Renderer>());
}

void DissolveOnDeath::OnUpdate() {
  if (!HC || HC->Health > 0) return;
  if (!DissolveMat) {
    DissolveMat = ProtoMaterial->Copy();
    // Read before SetMaterial below replaces it; Revert relies on this reference.
    OrigSharedMat = R->sharedMaterial;
    if (const engine::Material* original = OrigSharedMat.Get()) {
      const std::string texture = original->MainTexture();
      if (!texture.empty()) DissolveMat->SetMainTexture(texture);
      DissolveMat->SetMainColor(original->GetMainColor());
      DissolveMat->SetMainTextureOffset(original->MainTextureOffset());
      DissolveMat->SetMainTextureScale(original->MainTextureScale());
    }
  }
  if (!DissolverApplied) {
    DissolverApplied = true;
    R->SetMaterial(DissolveMat.get());
    R->castShadows = false;
  }
  _t += engine::Time::DeltaTime();
  if (engine::TimeReached(_t, DissolveTime)) {
    _t = DissolveTime;
    SetEnabled(false);
  }
  // Also runs in the update that disables the component: with DissolveTime 0.5, a _t of 0.25
  // writes 0.5 and the last write is 0.5 / 0.5 = 1.
  DissolveMat->SetFloat(kDissolveAmount, _t / DissolveTime);
}

// The unit's health must be above 0 again before the next update, or the dissolve starts over;
// Unit::Respawn refills it first.
void DissolveOnDeath::Revert() {
  if (OrigSharedMat) R->SetMaterial(OrigSharedMat.Get());
  DissolverApplied = false;
  if (R) R->castShadows = true;
  _t = 0;
  SetEnabled(true);
}

}  // namespace game
