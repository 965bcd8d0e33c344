/*
 * Notices hits by comparing the unit's health with the value from the previous late update, so
 * several hits in between count as one. A hit swaps in the flash material and sets a countdown.
 * Restore swaps back when the countdown ends or the unit's OnDeath fires.
 */
#include "units/flash_on_damage.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "units/unit.h"

namespace game {

void FlashOnDamage::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("flashColor", flashColor);
  s.Field("flashTime", flashTime);
}

void FlashOnDamage::OnStart() {
  unit_.Reset(Owner().GetComponentInParent<Unit>());
  body_.Reset(GetComponent<engine::Renderer>());
  if (!unit_ || !body_)
    throw engine::MissingReference("FlashOnDamage on '" + Owner().Name() + "' needs a renderer and a unit on it or above it");
  lastHealth_ = unit_->Health;
  unit_->OnDeath.AddListener(*this, [this] { Restore(); });
}

void FlashOnDamage::OnLateUpdate() {
  const float health = unit_->Health;
  const bool hit = health < lastHealth_ && health > 0;
  // Follows healing as well: health going 10, 15, 12 is a hit at the last step, although 12 is
  // above 10.
  lastHealth_ = health;
  if (hit) {
    // A hit during a flash only restarts the countdown; reading the material again here would
    // store the flash itself as the original.
    if (!Flashing()) {
      original_ = body_->sharedMaterial;
      if (!flash_) flash_ = original_ ? original_->Copy() : std::make_unique<engine::Material>();
      flash_->SetMainColor(flashColor);
      body_->SetMaterial(flash_.get());
    }
    left_ = flashTime;
    return;
  }
  if (!Flashing()) return;
  left_ -= engine::Time::DeltaTime();
  if (!Flashing()) Restore();
}

void FlashOnDamage::Restore() {
  // Puts the original back only while the body still wears the flash, so a material set by other
  // code in the meantime stays.
  if (flash_ && body_->sharedMaterial.Get() == flash_.get()) body_->SetMaterial(original_.Get());
  left_ = 0;
}

}  // namespace game
