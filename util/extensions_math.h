#pragma once

#include "platform/core/math.h"

namespace engine {
class Camera;
}

namespace game::Extensions {

// The ground-plane projection (v.x, v.z), not (v.x, v.y).
engine::vec2 ToVector2(engine::vec3 v);

// Turns v counter-clockwise by `angle` degrees; the turn is computed in double precision and
// rounded to float at the end.
engine::vec2 VectorDeviation(engine::vec2 v, float angle);
// The same turn with a given cosine and sine, in float.
engine::vec2 VectorDeviation(engine::vec2 v, float cos, float sin);

// Maps `value` from [iMin, iMax] onto [oMin, oMax]; the result never leaves the output range,
// and an empty input range gives oMin.
float Remap(float iMin, float iMax, float oMin, float oMax, float value);

// Degrees from 0 to 360 of the direction firstPoint - secondPoint, measured from -Y: (0, 1)
// gives 180, (1, 0) 90, (-1, 0) 270, (0, -1) 360; points closer than 1e-5 give 0.
float CalculateAngle(engine::vec2 firstPoint, engine::vec2 secondPoint);
// CalculateAngle with firstPoint at the origin.
float CalculateAngle(engine::vec2 secondPoint);

float GetNonNegative(float value);
int GetNonNegative(int value);

// Whether the point, projected to screen pixels by `camera` (the main camera when none), falls
// outside the screen; points exactly on an edge are inside and depth is not tested. Without a
// camera given and no main camera this throws MissingReference (the hook's guard logs it).
bool IsOutOfScreen(engine::vec3 point, const engine::Camera* camera = nullptr);

}  // namespace game::Extensions
