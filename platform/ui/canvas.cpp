/*
 * Lays out an interface from the top down. Layout starts at one canvas and recurses through
 * SyncChildren and SyncSubtree, which hand down the parent's size and pivot, so a parent is
 * settled before its children. A root screen canvas first fits its own transform to the screen,
 * while a root world canvas leaves its transform alone; a nested canvas is measured through its
 * rect transform.
 */
#include "platform/ui/canvas.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Indexed by the enum's value in both directions, so the order must match CanvasRenderMode.
constexpr std::array<std::string_view, 2> kModeNames{"screen", "world"};

void SyncSubtree(Transform& t, vec2 parentSize, vec2 parentPivot);

// The children of an element of that size and pivot, then its column, if it stacks them.
void SyncChildren(Transform& t, vec2 size, vec2 pivot) {
  for (Transform* child : t.Children()) SyncSubtree(*child, size, pivot);
  if (const auto* column = t.Owner().GetComponent<VerticalLayoutGroup>(); column && column->Enabled())
    column->Arrange(size, pivot);
}

// Top-down, handing each element its parent's rectangle. Inactive branches wait: they are laid
// out in the first pass after they come on, and every read of a rectangle syncs it anyway.
void SyncSubtree(Transform& t, vec2 parentSize, vec2 parentPivot) {
  if (!t.Owner().ActiveSelf()) return;
  // An object with neither a root canvas nor a rect transform passes on a zero-sized, centred
  // rectangle, so its children's anchors all fall on its origin.
  vec2 size{0, 0};
  vec2 pivot{0.5f, 0.5f};
  if (const Canvas* canvas = t.Owner().GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
    size = canvas->Size();  // places itself
    pivot = canvas->Pivot();
  } else if (auto* rect = t.Owner().GetComponent<RectTransform>()) {
    size = rect->SyncWithin(parentSize, parentPivot);
    pivot = rect->pivot;
  }
  SyncChildren(t, size, pivot);
}

}  // namespace

std::string_view CanvasRenderModeName(CanvasRenderMode mode) { return kModeNames[static_cast<size_t>(mode)]; }

void FieldCodec<CanvasRenderMode>::Read(CanvasRenderMode& v, const Json& j, ReadContext& c) {
  if (j.is_string()) {
    for (size_t i = 0; i < kModeNames.size(); ++i) {
      if (j.get_ref<const std::string&>() == kModeNames[i]) {
        v = static_cast<CanvasRenderMode>(i);
        return;
      }
    }
  }
  c.Fault("expected screen or world, got " + detail::Shown(j));
}

void Canvas::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("renderMode", renderMode);
  s.Field("faceCamera", faceCamera);
  s.Field("sortingOrder", sortingOrder);
  s.Field("referenceResolution", referenceResolution);
  s.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float Canvas::ScaleFactor() const {
  const vec2 screen = vec2(Screen::Size());
  // At least 1 a side, so a zero reference cannot divide by zero below.
  const vec2 reference = glm::max(referenceResolution, vec2(1, 1));
  // A blend in log space, so that halving one side and doubling the other cancel out.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // With a 1080 x 1920 reference, a 2160 x 1920 screen and match 0.5, the logs are 1 and 0, the
  // blend is 0.5 and the scale is about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

vec2 Canvas::Size() const {
  if (renderMode == CanvasRenderMode::World) {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->sizeDelta : vec2(0, 0);
  }
  return vec2(Screen::Size()) / ScaleFactor();
}

vec2 Canvas::Pivot() const {
  if (renderMode == CanvasRenderMode::World)
    if (const auto* rect = GetComponent<RectTransform>()) return rect->pivot;
  return {0.5f, 0.5f};
}

bool Canvas::IsRoot() const {
  // A disabled outer canvas does not count: a canvas with only such canvases above it is a root.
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
    SyncChildren(t, size, pivot);
    return;
  }
  if (renderMode == CanvasRenderMode::Screen) {
    const vec2 screen = vec2(Screen::Size());
    // Sitting at half the screen with a centred pivot puts the canvas's bottom-left corner at
    // world (0, 0), as screen pixels expect.
    t.SetPositionAndRotation(vec3(screen * 0.5f, 0), Identity());
    const float scale = ScaleFactor();
    vec3 parentScale{1, 1, 1};
    if (const Transform* parent = t.Parent()) parentScale = parent->LossyScale();
    // Cancels out the parent's scale: factor 1 under a parent scaled 2 gives 0.5. A parent scale
    // near zero is left undivided, since the quotient would blow up.
    auto divided = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
    t.SetLocalScale(vec3(divided(scale, parentScale.x), divided(scale, parentScale.y), divided(1, parentScale.z)));
  }
  const vec2 size = Size();
  const vec2 pivot = Pivot();
  SyncChildren(t, size, pivot);
}

glm::mat4 Canvas::DrawnPose(const Transform* viewer) const {
  const Transform& t = GetTransform();
  if (!faceCamera || !viewer) return t.LocalToWorld();
  // Read right to left: scale, then turn like the viewer, then move, so the object's own rotation
  // drops out.
  return glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(viewer->Rotation()) *
         glm::scale(glm::mat4(1), t.LossyScale());
}

}  // namespace engine
