#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/scene/asset.h"

#include <memory>
#include <string>

namespace engine {

// A picture for images and sprite renderers, as data: its image file under assets/ (optional;
// without one the sprite is a plain block of its colour), its size in pixels and a tint. A
// border makes it sliced: an image keeps the corners that wide in canvas pixels and stretches
// only the edges and the middle, so one rounded picture fits a button of any size.
class Sprite final : public Asset {
  ENGINE_OBJECT(Sprite, Asset)

 public:
  std::string image;
  ivec2 size{100, 100};  // pixels [Limits: both > 0]
  vec4 color{1, 1, 1, 1};
  ivec4 border{0, 0, 0, 0};  // pixels in from the left, bottom, right and top [Limits: each >= 0,
                             // left + right <= width, bottom + top <= height]

  bool Sliced() const { return border != ivec4(0); }

  // Reads {"image": "sprites/coin.png"?, "size": [w, h], "color": [r, g, b, a]?,
  // "border": [left, bottom, right, top]?}.
  static std::unique_ptr<Sprite> FromJson(const Json& file, ReadContext& ctx);
};

}  // namespace engine
