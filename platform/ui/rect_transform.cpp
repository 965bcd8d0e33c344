/*
 * Keeps two descriptions of an element's place in step: the anchored position and the transform's
 * local position. SyncWithin compares both with what it stored last time to tell which one
 * changed, then brings the other into line. Sync feeds it the parent's rectangle found by walking
 * up, while a layout pass hands that in. Root canvases are left out, as they place themselves.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

#include <cmath>

namespace engine {
namespace {

// The root canvas on the object, which places itself and gives its own size.
const Canvas* RootCanvasOn(const SceneObject& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c && c->IsRoot() ? c : nullptr;
}

}  // namespace

void RectTransform::Describe(Schema& s) {
  Base::Describe(s);
  // Copies and writes must see where the element is now, also after a direct move.
  if (created_) Sync();
  s.Field("anchorMin", anchorMin);
  s.Field("anchorMax", anchorMax);
  s.Field("pivot", pivot);
  s.Field("anchoredPosition", anchoredPosition_);
  s.Field("sizeDelta", sizeDelta);
}

void RectTransform::OnCreate() {
  created_ = true;
  Sync();
}

vec2 RectTransform::ParentSize() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return {0, 0};
  if (const Canvas* canvas = RootCanvasOn(parent->Owner())) return canvas->Size();
  if (const auto* rect = parent->Owner().GetComponent<RectTransform>()) return rect->Size();
  return {0, 0};
}

vec2 RectTransform::ParentPivot() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return {0.5f, 0.5f};
  if (const Canvas* canvas = RootCanvasOn(parent->Owner())) return canvas->Pivot();
  if (const auto* rect = parent->Owner().GetComponent<RectTransform>()) return rect->pivot;
  return {0.5f, 0.5f};
}

vec2 RectTransform::Size() const {
  if (const Canvas* canvas = RootCanvasOn(Owner())) return canvas->Size();
  // Recurses upward until a root canvas or a parent without a rectangle. Anchors 0 to 1 in a
  // 200-wide parent with sizeDelta -20 give 180.
  return ParentSize() * (anchorMax - anchorMin) + sizeDelta;
}

vec2 RectTransform::Reference(vec2 parentSize, vec2 parentPivot) const {
  // A 200-wide parent with pivot 0.5 starts at -100; anchors 0 to 1 and an own pivot of 0.25 put
  // the reference at -100 + 50 = -50.
  const vec2 parentMin = -parentPivot * parentSize;
  const vec2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
  return parentMin + anchorPoint * parentSize;
}

void RectTransform::Sync() {
  if (RootCanvasOn(Owner())) return;
  SyncWithin(ParentSize(), ParentPivot());
}

vec2 RectTransform::SyncWithin(vec2 parentSize, vec2 parentPivot) {
  if (const Canvas* canvas = RootCanvasOn(Owner())) return canvas->Size();
  Transform& t = GetTransform();
  vec3 local = t.LocalPosition();
  const vec2 reference = Reference(parentSize, parentPivot);
  Transform* parent = t.Parent();
  const bool reparented = synced_ && syncedParent_.Get() != parent;
  // A changed anchored position wins over a moved transform. A plain move is measured from the old
  // reference, so a parent resized meanwhile still carries the element along: at reference -50, a
  // move to 30 gives 80. After a re-parent the new reference is used, which keeps the local
  // position as it is.
  if (synced_ && anchoredPosition_ == syncedAnchored_ && (vec2(local) != syncedLocal_ || reparented)) {
    // Moved or re-parented by game code: the element stays where that put it.
    anchoredPosition_ = vec2(local) - (reparented ? reference : syncedReference_);
  }
  const vec2 placed = reference + anchoredPosition_;
  if (vec2(local) != placed) {
    local.x = placed.x;
    local.y = placed.y;
    t.SetLocalPosition(local);
  }
  synced_ = true;
  syncedAnchored_ = anchoredPosition_;
  syncedLocal_ = placed;
  syncedReference_ = reference;
  if (syncedParent_.Get() != parent) syncedParent_.Reset(parent);
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

vec2 RectTransform::AnchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(vec2 position) {
  // Takes in any direct move first. Otherwise setting the value stored before the move would look
  // like no change, and the second Sync would keep the move instead.
  Sync();
  anchoredPosition_ = position;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  const vec2 parentSize = ParentSize();
  // Solves Size for sizeDelta: 150 in a 200-wide parent with anchors 0 to 1 stores -50.
  sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

std::array<vec3, 4> RectTransform::WorldCorners() {
  Sync();
  const vec2 size = Size();
  const vec2 lo = -pivot * size;
  const vec2 hi = lo + size;
  const Transform& t = GetTransform();
  return {t.TransformPoint(vec3(lo.x, lo.y, 0)), t.TransformPoint(vec3(hi.x, lo.y, 0)),
          t.TransformPoint(vec3(hi.x, hi.y, 0)), t.TransformPoint(vec3(lo.x, hi.y, 0))};
}

bool RectTransform::ContainsScreenPoint(vec2 screen) {
  Sync();
  const Transform& t = GetTransform();
  // Into the element's own plane; a rect seen edge-on or scaled to nothing contains nothing.
  const vec3 local = t.InverseTransformPoint(vec3(screen, t.Position().z));
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  const vec2 size = Size();
  // With pivot 0.5 and size 100 the range is -50 to 50, edges included.
  const vec2 lo = -pivot * size;
  return local.x >= lo.x && local.x <= lo.x + size.x && local.y >= lo.y && local.y <= lo.y + size.y;
}

}  // namespace engine
