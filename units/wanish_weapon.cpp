/*
 * Runs the weapon's absence as a countdown in _dl, which Wanish starts and OnUpdate runs down; 0
 * means nothing is pending.
 */
#include "units/wanish_weapon.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"

namespace game {

void WanishWeapon::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Weapon", Weapon).Required();
  s.Field("ReappearDelay", ReappearDelay);
  s.Method("Wanish", &WanishWeapon::Wanish);
}

void WanishWeapon::Wanish() {
  Weapon->SetActive(false);
  // A repeated call restarts the wait. With a delay of 0 or less, OnUpdate counts nothing and the
  // weapon stays hidden.
  _dl = ReappearDelay;
}

void WanishWeapon::OnUpdate() {
  if (_dl <= 0) return;
  _dl -= engine::Time::DeltaTime();
  if (!engine::CountdownDone(_dl)) return;
  _dl = 0;
  Weapon->SetActive(true);
}

}  // namespace game
