#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"
#include "platform/render/sprite.h"

#include <algorithm>

namespace engine {

// Shows the sprites behind it only where its own sprite's alpha is above the cut-off.
class SpriteMask final : public Component {
  ENGINE_COMPONENT(SpriteMask, Component)

 public:
  Ref<Sprite> sprite;

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("sprite", sprite);
    s.Field("alphaCutoff", alphaCutoff_);
  }

  // [Limits: 0 <= cut-off <= 1]; values outside are held at the nearer end.
  float AlphaCutoff() const { return std::clamp(alphaCutoff_, 0.0f, 1.0f); }
  void SetAlphaCutoff(float value) { alphaCutoff_ = std::clamp(value, 0.0f, 1.0f); }

 private:
  float alphaCutoff_ = 0.2f;
};

}  // namespace engine
