#pragma once

#include "platform/render/renderer.h"

namespace engine {

// A ribbon left behind a moving object; switched on and off through `enabled`.
class TrailRenderer final : public Renderer {
  ENGINE_COMPONENT(TrailRenderer, Renderer)

 public:
  float time = 0.5f;       // seconds a point of the trail lives [Limits: > 0]
  float startWidth = 0.2f;  // world units at the head
  float endWidth = 0;       // world units at the tail

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("time", time);
    s.Field("startWidth", startWidth);
    s.Field("endWidth", endWidth);
  }
};

}  // namespace engine
