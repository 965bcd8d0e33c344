#include "platform/ui/nine_slice.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The three bands of one axis: edges in canvas pixels and in texture fractions.
struct Bands {
  std::array<float, 4> at;
  std::array<float, 4> uv;
};

Bands Axis(float length, int pixels, int low, int high) {
  const float insets = static_cast<float>(low + high);
  const float shrink = insets > length && insets > 0 ? length / insets : 1;
  const float lowAt = static_cast<float>(low) * shrink, highAt = static_cast<float>(high) * shrink;
  const float size = static_cast<float>(std::max(pixels, 1));
  return {{0, lowAt, length - highAt, length},
          {0, static_cast<float>(low) / size, 1 - static_cast<float>(high) / size, 1}};
}

}  // namespace

std::vector<SlicePiece> NineSlice(vec2 rectSize, ivec2 spriteSize, ivec4 border, float fill) {
  std::vector<SlicePiece> pieces;
  const vec2 size = glm::max(rectSize, vec2(0));
  if (size.x <= 0 || size.y <= 0) return pieces;
  const Bands x = Axis(size.x, spriteSize.x, border.x, border.z);
  const Bands y = Axis(size.y, spriteSize.y, border.y, border.w);
  const float cut = std::clamp(fill, 0.0f, 1.0f) * size.x;
  for (int row = 0; row < 3; ++row) {
    if (y.at[row + 1] <= y.at[row]) continue;
    for (int col = 0; col < 3; ++col) {
      const float x0 = x.at[col], x1 = std::min(x.at[col + 1], cut);
      if (x1 <= x0) continue;
      // A cut column shows the same share of its texture band as of its own width.
      const float share = (x1 - x0) / (x.at[col + 1] - x0);
      const float u1 = x.uv[col] + (x.uv[col + 1] - x.uv[col]) * share;
      pieces.push_back({{x0 / size.x, y.at[row] / size.y}, {x1 / size.x, y.at[row + 1] / size.y},
                        {x.uv[col], y.uv[row]}, {u1, y.uv[row + 1]}});
    }
  }
  return pieces;
}

}  // namespace engine
