/*
 * Offers small calculations on vectors, angles and numbers, plus a screen test. They keep no state
 * of their own; only IsOutOfScreen reads outside its arguments, for the main camera and the screen
 * size.
 */
#include "util/extensions_math.h"

#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <cmath>

namespace game::Extensions {

using engine::vec2;
using engine::vec3;

vec2 ToVector2(vec3 v) { return {v.x, v.z}; }

vec2 VectorDeviation(vec2 v, float angle) {
  const double r = static_cast<double>(angle) * 3.141592653589793 / 180.0;
  const double c = std::cos(r);
  const double s = std::sin(r);
  // The standard plane rotation: (1, 0) turned by 90 degrees gives (0, 1).
  return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(c * v.y + s * v.x)};
}

vec2 VectorDeviation(vec2 v, float cos, float sin) { return {v.x * cos - v.y * sin, v.y * cos + v.x * sin}; }

float Remap(float iMin, float iMax, float oMin, float oMax, float value) {
  // Equal input bounds would divide by zero, so they count as the start of the range. Mapping
  // 0..10 onto 100..200 turns 2.5 into 125, and 15 is held at 200.
  const float t = iMin == iMax ? 0.0f : std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
  return oMin + (oMax - oMin) * t;
}

float CalculateAngle(vec2 firstPoint, vec2 secondPoint) {
  const vec2 d = firstPoint - secondPoint;
  const float squared = d.x * d.x + d.y * d.y;
  if (squared < 1e-10f) return 0;
  const float a = std::acos(d.y / std::sqrt(squared)) * 57.29578f;
  // The arc cosine covers only 0 to 180, so the sign of d.x picks the half: d = (1, 1) has a = 45
  // and gives 135, while (-1, 1) gives 225.
  return d.x > 0 ? 180 - a : 180 + a;
}

float CalculateAngle(vec2 secondPoint) { return CalculateAngle(vec2(0, 0), secondPoint); }

// A NaN comes back as NaN, because std::max keeps its first argument when the comparison is false.
float GetNonNegative(float value) { return std::max(value, 0.0f); }

int GetNonNegative(int value) { return value < 0 ? 0 : value; }

bool IsOutOfScreen(vec3 point, const engine::Camera* camera) {
  if (!camera) camera = engine::Camera::Main();
  if (!camera) throw engine::MissingReference("MissingReference: IsOutOfScreen found no main camera; tag a camera \"MainCamera\"");
  const vec3 screen = camera->WorldToScreenPoint(point);
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  return screen.x < 0 || screen.x > width || screen.y < 0 || screen.y > height;
}

}  // namespace game::Extensions
