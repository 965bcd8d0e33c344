#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Top-down, handing each element its parent's rectangle. Inactive branches wait: they are laid
// out in the first pass after they come on, and every read of a rectangle syncs it anyway.
void SyncSubtree(Transform& t, vec2 parentSize, vec2 parentPivot) {
  if (!t.Owner().ActiveSelf()) return;
  vec2 size{0, 0};
  vec2 pivot{0.5f, 0.5f};
  if (const Canvas* canvas = t.Owner().GetComponent<Canvas>(); canvas && canvas->IsRoot())
    size = canvas->Size();  // places itself, as large as the screen
  else if (auto* rect = t.Owner().GetComponent<RectTransform>()) {
    size = rect->SyncWithin(parentSize, parentPivot);
    pivot = rect->pivot;
  }
  for (Transform* child : t.Children()) SyncSubtree(*child, size, pivot);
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
    vec2 size{0, 0};
    vec2 pivot{0.5f, 0.5f};
    if (auto* rect = GetComponent<RectTransform>()) {
      rect->Sync();
      size = rect->Size();
      pivot = rect->pivot;
    }
    for (Transform* child : t.Children()) SyncSubtree(*child, size, pivot);
    return;
  }
  const vec2 screen = vec2(Screen::Size());
  t.SetPositionAndRotation(vec3(screen * 0.5f, 0), Identity());
  const float scale = ScaleFactor();
  vec3 parentScale{1, 1, 1};
  if (const Transform* parent = t.Parent()) parentScale = parent->LossyScale();
  auto divided = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
  t.SetLocalScale(vec3(divided(scale, parentScale.x), divided(scale, parentScale.y), divided(1, parentScale.z)));
  const vec2 size = Size();
  for (Transform* child : t.Children()) SyncSubtree(*child, size, {0.5f, 0.5f});
}

}  // namespace engine
