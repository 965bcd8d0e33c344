#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace game {

// Holds a fixed world orientation (widgets on turning units), whatever the parent did this frame.
class ConstantRotation final : public engine::Component {
  ENGINE_COMPONENT(ConstantRotation, Component)

 public:
  engine::vec3 Rotation{0, 0, 0};  // world Euler angles, degrees

  void Describe(engine::Schema& s) override {
    Base::Describe(s);
    s.Field("Rotation", Rotation);
  }
  void OnLateUpdate() override { GetTransform().SetEulerAngles(Rotation); }
};

}  // namespace game
