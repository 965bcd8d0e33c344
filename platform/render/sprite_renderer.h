#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

// A sprite drawn in the world at `size` (world units, before the transform's scale).
class SpriteRenderer final : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)

 public:
  Ref<Sprite> sprite;
  vec2 size{1, 1};
  Color color{1, 1, 1, 1};

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("sprite", sprite);
    s.Field("size", size);
    s.Field("color", color);
  }
};

}  // namespace engine
