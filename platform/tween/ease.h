#pragma once

namespace engine {

// Shapes of a tween's progress. Every tween eases out quadratically unless told otherwise.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// The eased progress for a linear progress `t` in [0, 1]; 0 and 1 map to themselves.
constexpr float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace engine
