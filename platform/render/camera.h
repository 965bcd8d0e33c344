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

// A perspective view of the world onto the whole screen, looking along its object's forward.
// Screen points are pixels from the bottom-left corner.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60;      // vertical, degrees [Limits: 0 < fov < 180]
  float nearClipPlane = 0.3f;  // world units in front of the camera
  float farClipPlane = 1000;
  float depth = 0;  // among cameras, the highest tagged "MainCamera" is the main one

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
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

 private:
  // Camera-space direction with z = 1 through a screen point.
  vec3 ViewDirection(vec2 screen) const;
};

}  // namespace engine
