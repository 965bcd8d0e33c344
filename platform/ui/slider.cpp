/*
 * Limits the value on reads as well as on writes, so changing a bound alone already changes what
 * Value returns. Both setters store the held value and then refresh the fill's anchor.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("minValue", minValue);
  s.Field("maxValue", maxValue);
  s.Field("wholeNumbers", wholeNumbers);
  s.Field("value", value_);
  s.Field("interactable", interactable);
  s.Field("fillRect", fillRect);
  s.Field("onValueChanged", onValueChanged);
  s.Method("SetValue", &Slider::SetValue);
}

float Slider::Held(float value) const {
  // std::clamp needs its bounds in order, so reversed limits are swapped first.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed limits work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Held(value);
  UpdateFill();
}

void Slider::SetValue(float value) {
  // Compares held values, so pushing past a limit already reached invokes nothing.
  const float before = Value();
  SetValueWithoutNotify(value);
  if (Value() != before) onValueChanged.Invoke(Value());
}

void Slider::UpdateFill() {
  if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = NormalizedValue();
}

}  // namespace engine
