/*
 * Converts between world space and screen pixels for a perspective camera and builds its view and
 * projection matrices. World points are taken into camera space, divided by depth and mapped into
 * the viewport's part of the screen; ViewDirection runs that backwards for both the point and the
 * ray look-ups. The screen size is read afresh on each call, so results follow a resize.
 */
#include "platform/render/camera.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinDepth = 1e-6f;  // keeps points on the camera plane finite

// Half the vertical view, held where the projection stays finite.
float TanHalfFov(float degrees) { return std::tan(glm::radians(std::clamp(degrees, 0.01f, 179.0f)) * 0.5f); }

}  // namespace

void Camera::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("fieldOfView", fieldOfView);
  s.Field("nearClipPlane", nearClipPlane);
  s.Field("farClipPlane", farClipPlane);
  s.Field("depth", depth);
  s.Field("viewportRect", viewportRect);
  s.Field("skyTop", skyTop);
  s.Field("skyHorizon", skyHorizon);
  s.Field("skyGround", skyGround);
  s.Field("fogStart", fogStart);
  s.Field("fogEnd", fogEnd);
}

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>()) {
    if (!c->Enabled() || !c->Owner().CompareTag("MainCamera")) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

// Width over height of the camera's own part of the screen, or 1 when that part has no height, so
// that callers can divide by it.
float Camera::Aspect() const {
  const vec2 size = vec2(Screen::Size()) * vec2(viewportRect.z, viewportRect.w);
  return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::ivec4 Camera::PixelRect() const {
  const vec2 size = vec2(Screen::Size());
  // Both edges are rounded, not the width, so that neighbouring parts meet without a gap: on 101
  // pixels, two halves become 0 to 51 and 51 to 101.
  const vec2 from = glm::round(vec2(viewportRect.x, viewportRect.y) * size);
  const vec2 to = glm::round(vec2(viewportRect.x + viewportRect.z, viewportRect.y + viewportRect.w) * size);
  return glm::ivec4(glm::ivec2(from), glm::ivec2(glm::max(to - from, vec2(0, 0))));
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
  const Transform& t = GetTransform();
  const vec3 local = glm::conjugate(t.Rotation()) * (world - t.Position());
  const float tanHalf = TanHalfFov(fieldOfView);
  // Only the divisor is held off zero, keeping its sign; the z returned below is the unchanged
  // depth.
  const float z = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const vec2 ndc(local.x / (z * tanHalf * Aspect()), local.y / (z * tanHalf));
  const vec2 size = vec2(Screen::Size());
  const vec2 origin = vec2(viewportRect.x, viewportRect.y) * size;
  return vec3(origin + (ndc + 1.0f) * 0.5f * size * vec2(viewportRect.z, viewportRect.w), local.z);
}

vec3 Camera::ViewDirection(vec2 screen) const {
  const vec2 size = vec2(Screen::Size());
  const vec2 part = glm::max(size * vec2(viewportRect.z, viewportRect.w), vec2(1e-6f, 1e-6f));
  const vec2 ndc = (screen - vec2(viewportRect.x, viewportRect.y) * size) / part * 2.0f - 1.0f;
  const float tanHalf = TanHalfFov(fieldOfView);
  return vec3(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1);
}

vec3 Camera::ScreenToWorldPoint(vec3 screen) const {
  const Transform& t = GetTransform();
  // The direction has z = 1, so the product lies `screen.z` deep along forward, not that far along
  // the slanted line.
  return t.Position() + t.Rotation() * (ViewDirection(vec2(screen)) * screen.z);
}

Ray Camera::ScreenPointToRay(vec2 screen) const {
  const Transform& t = GetTransform();
  const vec3 view = ViewDirection(screen);
  Ray ray;
  ray.origin = t.Position() + t.Rotation() * (view * nearClipPlane);
  ray.direction = glm::normalize(t.Rotation() * view);
  return ray;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The object's scale is left out, so scaling a camera's object does not stretch its view.
  const glm::mat4 pose = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
