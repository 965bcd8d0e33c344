/*
 * Swaps two scene objects when the unit on the same object dies, and swaps them back when it
 * respawns, driven by that unit's own callbacks. Either object may be left unset.
 */
#include "modes/merge/mr_bomb_on_death.h"

#include "platform/core/field_codecs.h"
#include "units/unit.h"

namespace game {

void MR_BombOnDeath::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("DisableOnDeath", DisableOnDeath);
  s.Field("EnableOnDeath", EnableOnDeath);
  s.Method("OnDeath", &MR_BombOnDeath::OnDeath);
  s.Method("OnRespawn", &MR_BombOnDeath::OnRespawn);
}

void MR_BombOnDeath::OnStart() {
  U.Reset(GetComponent<Unit>());
  // Without a Unit nothing is subscribed, so the swap happens only if the two methods are called
  // directly.
  if (!U) return;
  U->OnDeath.AddListener(*this, [this] { OnDeath(); });
  U->OnRespawn.AddListener(*this, [this] { OnRespawn(); });
}

void MR_BombOnDeath::OnDeath() {
  if (DisableOnDeath) DisableOnDeath->SetActive(false);
  if (EnableOnDeath) EnableOnDeath->SetActive(true);
}

void MR_BombOnDeath::OnRespawn() {
  if (DisableOnDeath) DisableOnDeath->SetActive(true);
  if (EnableOnDeath) EnableOnDeath->SetActive(false);
}

}  // namespace game
