#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/schema.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// An on-screen stick for touch screens: a press on its element (it needs an image or another
// element that takes hits) and a drag push the axes "Horizontal" and "Vertical" as far as the
// pointer is from the element's centre, the element's half width being full input. The knob, a
// child anchored at the centre, follows the pointer within that rim and springs back on release.
// The pointer's press is the stick's, so it does not also press "Fire1". Stepped by UiPointer.
class VirtualStick final : public Component {
  ENGINE_COMPONENT(VirtualStick, Component)

 public:
  Ref<RectTransform> knob;  // optional

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("knob", knob);
  }
  void OnDisable() override { Release(); }

  // The stick's value for the pointer at a screen point: x right, y up, length at most 1.
  vec2 Drag(vec2 screenPoint);
  void Release();
  vec2 Value() const { return value_; }

 private:
  vec2 value_{0, 0};
};

}  // namespace engine
