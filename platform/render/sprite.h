#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/scene/asset.h"

#include <memory>
#include <string>

namespace engine {

// A picture for images and sprite renderers, as data: its image file under assets/ (optional;
// without one the sprite is a plain block of its colour), its size in pixels and a tint.
class Sprite final : public Asset {
  ENGINE_OBJECT(Sprite, Asset)

 public:
  std::string image;
  ivec2 size{100, 100};  // pixels [Limits: both > 0]
  vec4 color{1, 1, 1, 1};

  // Reads {"image": "sprites/coin.png"?, "size": [w, h], "color": [r, g, b, a]?}.
  static std::unique_ptr<Sprite> FromJson(const Json& file, ReadContext& ctx);
};

}  // namespace engine
