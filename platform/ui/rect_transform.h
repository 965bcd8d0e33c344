#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

#include <array>

namespace engine {

// The rectangle of a user-interface element in canvas units (pixels of the reference canvas on
// the screen, the canvas's own units in the world): anchors on the parent's rectangle
// (0 to 1 on each axis), the pivot inside its own rectangle, the pivot's offset from the
// anchors, and the size beyond the anchors' span. The object's transform sits at the pivot.
// Game code may move or re-parent the transform directly; the anchored position follows.
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform, Component)

 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 sizeDelta{100, 100};

  void Describe(Schema& s) override;
  void OnCreate() override;

  vec2 AnchoredPosition();
  void SetAnchoredPosition(vec2 position);
  // The rectangle's size in canvas units.
  vec2 Size() const;
  // Sets the size along x (0) or y (1) whatever the anchors, as layout code expects.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Corners in the world (with the canvas laid out), from the bottom-left, counter-clockwise:
  // on a screen canvas, screen pixels.
  std::array<vec3, 4> WorldCorners();
  // For elements of screen canvases.
  bool ContainsScreenPoint(vec2 screen);

  // Brings the anchored position and the transform's local position into agreement: the
  // anchored position when it was set (or never applied), the transform when it was moved.
  void Sync();
  // Sync for a layout pass that walks down from the canvas and knows the parent's rectangle.
  // Returns this element's size, for its children.
  vec2 SyncWithin(vec2 parentSize, vec2 parentPivot);

 private:
  vec2 ParentSize() const;
  vec2 ParentPivot() const;
  // Where the pivot sits, in the parent's local space, when the anchored position is zero.
  vec2 Reference(vec2 parentSize, vec2 parentPivot) const;

  vec2 anchoredPosition_{0, 0};
  bool created_ = false;
  bool synced_ = false;
  vec2 syncedAnchored_{0, 0};
  vec2 syncedLocal_{0, 0};
  vec2 syncedReference_{0, 0};
  Ref<Transform> syncedParent_;
};

}  // namespace engine
