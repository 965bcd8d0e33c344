#include "platform/ui/virtual_stick.h"

#include <glm/geometric.hpp>

namespace engine {

vec2 VirtualStick::Drag(vec2 screenPoint) {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) throw MissingReference("MissingReference: a VirtualStick needs a RectTransform on its object");
  const auto corners = rect->WorldCorners();
  const vec2 low(corners[0]), high(corners[2]);
  const vec2 centre = (low + high) * 0.5f;
  const float rim = (high.x - low.x) * 0.5f;
  vec2 v = rim > 0 ? (screenPoint - centre) / rim : vec2(0, 0);
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  value_ = v;
  // The knob moves in canvas units: the stick's own half width is the rim there.
  if (knob) knob->SetAnchoredPosition(v * (rect->Size().x * 0.5f));
  return value_;
}

void VirtualStick::Release() {
  value_ = {0, 0};
  if (knob) knob->SetAnchoredPosition({0, 0});
}

}  // namespace engine
