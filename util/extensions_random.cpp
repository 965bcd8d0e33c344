/*
 * Draws random points around a centre from the shared generator, on a flat ring or disc or in an
 * upright rectangle.
 */
#include "util/extensions_random.h"

#include "platform/app/random.h"

#include <cmath>

namespace game::Extensions {

using engine::Random;
using engine::vec3;

vec3 GetRandomCoordinatesAroundPoint(vec3 p, float radius, bool pointOnRadiusLine) {
  const int degrees = Random::Range(0, 360);
  // A fixed radius uses no second draw. Drawn distances crowd the centre: half fall within radius
  // / 2.
  const float r = pointOnRadiusLine ? radius : Random::Range(0.0f, radius);
  const float radians = static_cast<float>(degrees) * 0.017453292f;
  return {p.x + std::cos(radians) * r, p.y, p.z + std::sin(radians) * r};
}

vec3 GetRandomPointInsideRectangle(vec3 p, float x, float y) {
  const float dx = Random::Range(-x, x);
  const float dy = Random::Range(-y, y);
  return {p.x + dx, p.y + dy, p.z};
}

}  // namespace game::Extensions
