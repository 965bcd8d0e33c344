#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void SyncSubtree(Transform& t) {
  if (auto* rect = t.Owner().GetComponent<RectTransform>()) rect->Sync();
  for (Transform* child : t.Children()) SyncSubtree(*child);
}

}  // namespace

void Canvas::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("sortingOrder", sortingOrder);
  s.Field("referenceResolution", referenceResolution);
  s.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float Canvas::ScaleFactor() const {
  const vec2 screen = vec2(Screen::Size());
  const vec2 reference = glm::max(referenceResolution, vec2(1, 1));
  // A blend in log space, so that halving one side and doubling the other cancel out.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

vec2 Canvas::Size() const { return vec2(Screen::Size()) / ScaleFactor(); }

bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (const Canvas* outer = t->Owner().GetComponent<Canvas>(); outer && outer->Enabled()) return false;
  return true;
}

void Canvas::Layout() {
  Transform& t = GetTransform();
  if (!IsRoot()) {
    SyncSubtree(t);
    return;
  }
  const vec2 screen = vec2(Screen::Size());
  t.SetPositionAndRotation(vec3(screen * 0.5f, 0), Identity());
  const float scale = ScaleFactor();
  vec3 parentScale{1, 1, 1};
  if (const Transform* parent = t.Parent()) parentScale = parent->LossyScale();
  auto divided = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
  t.SetLocalScale(vec3(divided(scale, parentScale.x), divided(scale, parentScale.y), divided(1, parentScale.z)));
  for (Transform* child : t.Children()) SyncSubtree(*child);
}

}  // namespace engine
