#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

namespace engine {

struct Ray {
  vec3 origin{0, 0, 0};
  vec3 direction{0, 0, 1};  // unit length

  vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view of the world, looking along its object's forward, onto the whole screen or
// onto a part of it (`viewportRect`). Screen points are pixels from the bottom-left corner of the
// screen; a camera on a part of the screen maps them inside its part.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60;      // vertical, degrees [Limits: 0 < fov < 180]
  float nearClipPlane = 0.3f;  // world units in front of the camera
  float farClipPlane = 1000;
  float depth = 0;  // among cameras, the highest tagged "MainCamera" is the main one
  // The part of the screen drawn into, as fractions of its size: x, y (bottom-left corner),
  // width, height. A camera on part of the screen that is not the main one draws over the user
  // interface (a unit shown in a window), while it is enabled and active.
  vec4 viewportRect{0, 0, 1, 1};
  // The sky behind the world, from the horizon colour at eye level to the top colour straight up
  // (below the horizon it stays the horizon colour). Unset, it is one flat dark.
  vec4 skyTop{0.13f, 0.15f, 0.2f, 1};
  vec4 skyHorizon{0.13f, 0.15f, 0.2f, 1};
  // The land beyond the level's own ground, at height 0 out to the horizon, lit like a ground and
  // fading into the fog; none while its alpha is 0.
  vec4 skyGround{0, 0, 0, 0};
  // Lit surfaces fade into the horizon colour from `fogStart` to `fogEnd` world units from the
  // eye, so the far end of a level melts into the sky; no fog unless fogEnd > fogStart.
  float fogStart = 0;
  float fogEnd = 0;

  void Describe(Schema& s) override;

  // The active, enabled camera tagged "MainCamera" with the highest depth (the first made among
  // equals), or nullptr.
  static Camera* Main();

  // x and y in pixels; z is the distance in front of the camera along its forward (negative
  // behind it).
  vec3 WorldToScreenPoint(vec3 world) const;
  // The world point at screen (x, y) that lies `screen.z` in front of the camera.
  vec3 ScreenToWorldPoint(vec3 screen) const;
  // From the near plane through the screen point (pixels) into the world.
  Ray ScreenPointToRay(vec2 screen) const;
  Ray ScreenPointToRay(vec3 screen) const { return ScreenPointToRay(vec2(screen)); }

  float Aspect() const;
  // The pixels of `viewportRect` on the current screen: x, y, width, height.
  glm::ivec4 PixelRect() const;
  bool CoversWholeScreen() const { return viewportRect == vec4(0, 0, 1, 1); }
  bool HasFog() const { return fogEnd > fogStart; }
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

 private:
  // Camera-space direction with z = 1 through a screen point.
  vec3 ViewDirection(vec2 screen) const;
};

}  // namespace engine
