#pragma once

#include "platform/core/math.h"

#include <vector>

namespace engine {

// One quad of a sliced picture: where it lies as fractions of the element's rectangle and which
// part of the texture it shows, both from the bottom-left.
struct SlicePiece {
  vec2 from, to;
  vec2 uvFrom, uvTo;
};

// The quads that draw a sprite of `spriteSize` pixels with `border` insets (left, bottom, right,
// top) over a rectangle of `rectSize` canvas pixels: the corners keep their size, the edges
// stretch along and the middle both ways. A rectangle too small for two corners shrinks them
// alike so they meet. `fill` [0, 1] cuts everything right of that share of the width, so a sliced
// bar fills like a plain one. A border of zero gives the one quad of a plain sprite.
std::vector<SlicePiece> NineSlice(vec2 rectSize, ivec2 spriteSize, ivec4 border, float fill = 1);

}  // namespace engine
