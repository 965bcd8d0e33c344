#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/schema.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// A value between a minimum and a maximum, shown by stretching its fill rectangle.
class Slider final : public Component {
  ENGINE_COMPONENT(Slider, Component)

 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;  // its right anchor follows the value, when set
  CallbackList<float> onValueChanged;

  void Describe(Schema& s) override;
  void OnCreate() override { UpdateFill(); }

  // Held within [minValue, maxValue] (and rounded with wholeNumbers).
  float Value() const { return Held(value_); }
  // Invokes `onValueChanged` when the held value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

 private:
  float Held(float value) const;
  void UpdateFill();

  float value_ = 0;
};

}  // namespace engine
