#include "platform/core/math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod of a tiny negative value plus 360 rounds to 360 itself in float.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

quat Identity() { return quat(1, 0, 0, 0); }

quat AngleAxis(float degrees, vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

quat EulerToQuat(vec3 d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

vec3 QuatToEuler(quat q) {
  // m[col][row] of R = Ry * Rx * Rz; see the derivation at the end of this file.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: yaw and roll share one axis, so put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

quat LookRotation(vec3 direction, vec3 up) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return Identity();
  const vec3 d = direction / len;
  vec3 u = up;
  if (glm::length(glm::cross(d, u)) < 1e-6f) {
    // Looking straight along `up`: any up perpendicular to the direction will do.
    u = std::abs(d.z) < 0.9f ? kForward : kRight;
  }
  return glm::quatLookAtLH(d, glm::normalize(u));
}

float QuatDot(quat a, quat b) { return glm::dot(a, b); }

float QuatAngle(quat a, quat b) {
  const float d = std::min(std::abs(QuatDot(a, b)), 1.0f);
  // acos is too coarse in float near 1 to tell equal rotations apart from tiny angles.
  if (d > 1.0f - 1e-6f) return 0;
  return glm::degrees(2.0f * std::acos(d));
}

quat SlerpUnclamped(quat a, quat b, float t) {
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0) {
    b = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) return glm::normalize(a + t * (b - a));
  const float theta = std::acos(cosTheta);
  const float s = std::sin(theta);
  return glm::normalize((std::sin((1 - t) * theta) / s) * a + (std::sin(t * theta) / s) * b);
}

quat Slerp(quat a, quat b, float t) { return SlerpUnclamped(a, b, glm::clamp(t, 0.0f, 1.0f)); }

quat FromToRotation(vec3 from, vec3 to) {
  const vec3 f = glm::normalize(from);
  const vec3 t = glm::normalize(to);
  const float c = glm::dot(f, t);
  if (c > 0.999999f) return Identity();
  if (c < -0.999999f) {
    vec3 axis = glm::cross(kRight, f);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, f);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::rotation(f, t);
}

quat RotateTowards(quat from, quat to, float maxDegrees) {
  const float angle = QuatAngle(from, to);
  if (angle <= maxDegrees) return to;
  if (maxDegrees <= 0) return from;
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine

// R = Ry(y) Rx(x) Rz(z) with the usual right-hand-rule matrices (which give the left-handed
// conventions above when +Z is forward). Row r, column c, written R(r,c) = m[c][r]:
//   R(1,2) = -sin x,  R(0,2) = sin y cos x,  R(2,2) = cos y cos x,
//   R(1,0) = cos x sin z,  R(1,1) = cos x cos z,
// and at cos x = 0 with z = 0: R(0,0) = cos y, R(2,0) = -sin y.
