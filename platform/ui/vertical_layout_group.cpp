/*
 * Stacks child rectangles downwards by rewriting only their local y, with a running top edge
 * carried from one child to the next.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("spacing", spacing);
  s.Field("paddingTop", paddingTop);
}

void VerticalLayoutGroup::Arrange(vec2 size, vec2 pivot) const {
  // Measured from the pivot: height 100, pivot 0.5 and padding 10 give top = 40. A child 20 high
  // with pivot 0.5 lands at y = 30, and spacing 5 puts the next top at 15.
  float top = (1 - pivot.y) * size.y - paddingTop;
  for (Transform* child : GetTransform().Children()) {
    // Skipped children leave no gap, since the top edge does not move for them.
    if (!child->Owner().ActiveSelf()) continue;
    const auto* rect = child->Owner().GetComponent<RectTransform>();
    if (!rect) continue;
    const float height = rect->Size().y;
    vec3 local = child->LocalPosition();
    local.y = top - (1 - rect->pivot.y) * height;
    // The rect transform takes a moved transform as its new anchored position.
    if (local != child->LocalPosition()) child->SetLocalPosition(local);
    top -= height + spacing;
  }
}

}  // namespace engine
