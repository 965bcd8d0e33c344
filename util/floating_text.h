#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"

namespace game {

// A number label that drifts up and slightly sideways while it fades out, then destroys itself.
class FloatingText final : public engine::Component {
  ENGINE_COMPONENT(FloatingText, Component)

 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;  // set by Init: the group on the same object
  engine::vec3 moveDirection{0, 0, 0};           // set by Init: unit length
  float timer = 0;                               // seconds since Init
  float speed = 3;                               // units per second
  float fadeOutTime = 1;                         // seconds from opaque to gone [Limits: > 0]

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;

  // Places the label and shows v as a whole number, an exact half rounded to the even one.
  // Needs a Label and a CanvasGroup on the same object.
  void Init(engine::vec3 startPosition, float v);
};

}  // namespace game
