#include "units/character_info_widget.h"

#include "platform/core/field_codecs.h"
#include "platform/core/world.h"
#include "units/unit.h"

namespace game {

void CharacterInfoWidget::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("hc", hc).Required();
  s.Field("hpSliderImage", hpSliderImage).Required();
  s.Field("destroyOnDeath", destroyOnDeath);
}

void CharacterInfoWidget::OnStart() { GetTransform().SetParent(nullptr, true); }

void CharacterInfoWidget::OnUpdate() {
  // The bar left its unit's hierarchy on the first frame, so it goes itself when the unit is
  // destroyed (a merged token).
  if (!hc) {
    engine::Destroy(Owner());
    return;
  }
  const float p = hc->PercentHealth();
  if (p > 0) {
    hpSliderImage->SetFillAmount(p);
    return;
  }
  hpSliderImage->SetFillAmount(0);
  if (destroyOnDeath) engine::Destroy(Owner());
}

}  // namespace game
