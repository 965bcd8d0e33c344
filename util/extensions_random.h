#pragma once

#include "platform/core/math.h"

namespace game::Extensions {

// A point around p in the XZ plane: the angle is a whole number of degrees from 0 to 359,
// drawn first; the distance is `radius` when `pointOnRadiusLine`, else drawn from 0 to radius.
// Y stays.
engine::vec3 GetRandomCoordinatesAroundPoint(engine::vec3 p, float radius, bool pointOnRadiusLine);

// A point of the rectangle of half-sizes x and y around p in the XY plane, x drawn first; Z
// stays.
engine::vec3 GetRandomPointInsideRectangle(engine::vec3 p, float x, float y);

}  // namespace game::Extensions
