#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace engine {

// A sprite on the interface, tinted by its colour; a fill amount below 1 shows only that share
// of it (bars, cooldowns).
class Image final : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)

 public:
  Ref<Sprite> sprite;

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("sprite", sprite);
    s.Field("fillAmount", fillAmount_);
  }

  // [Limits: 0 <= fill <= 1]; values outside are held at the nearer end.
  float FillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
  void SetFillAmount(float fill) { fillAmount_ = std::clamp(fill, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
