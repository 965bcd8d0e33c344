#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conventions of space: left-handed, +X right, +Y up, +Z forward. Positive yaw turns +Z toward
// +X. Euler angles are degrees applied z first, then x, then y, about the parent's axes.

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::ivec2;
using glm::ivec3;
using glm::ivec4;

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};

quat Identity();
// Rotation from Euler degrees (x pitch, y yaw, z roll).
quat EulerToQuat(vec3 degrees);
// Euler degrees of a rotation, each in [0, 360).
vec3 QuatToEuler(quat q);
// Forward along the direction, up as close to `up` as possible; identity for a zero direction.
quat LookRotation(vec3 direction, vec3 up = kUp);
// Rotation by `degrees` about `axis`.
quat AngleAxis(float degrees, vec3 axis);
float QuatDot(quat a, quat b);
// Angle in degrees between two rotations, in [0, 180].
float QuatAngle(quat a, quat b);
// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1], SlerpUnclamped not.
quat Slerp(quat a, quat b, float t);
quat SlerpUnclamped(quat a, quat b, float t);
// Rotation that turns `from` onto `to`.
quat FromToRotation(vec3 from, vec3 to);
// `from` turned toward `to` by at most `maxDegrees` along the shorter arc, `to` itself once it
// is that close; a step of 0 or less leaves `from`.
quat RotateTowards(quat from, quat to, float maxDegrees);

}  // namespace engine
