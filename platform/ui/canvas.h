#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

#include <string_view>

namespace engine {

class Transform;

// Where a canvas shows: over the whole screen, or as a flat panel standing in the world.
enum class CanvasRenderMode { Screen, World };

std::string_view CanvasRenderModeName(CanvasRenderMode mode);

template <>
struct FieldCodec<CanvasRenderMode> : PlainCopy<CanvasRenderMode> {
  static constexpr std::string_view kKind = "canvas render mode";
  static Json Write(const CanvasRenderMode& v, const WriteContext&) { return std::string(CanvasRenderModeName(v)); }
  static void Read(CanvasRenderMode& v, const Json& j, ReadContext& c);
};

// A layer of user interface. On the screen its children are laid out in pixels of the reference
// canvas (1080 x 1920 by default), which the canvas scales to the real screen so a layout holds
// in any window: the canvas object sits at the screen's centre with a uniform scale, so the
// world position of every element under it is its place on the screen in pixels. In the world
// (health bars, widgets over a post) it stays where its transform puts it and is laid out in
// world units; see the notes at the end of this file.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas, Component)

 public:
  CanvasRenderMode renderMode = CanvasRenderMode::Screen;
  // A world canvas drawn turned like the camera, so it reads face-on from any view.
  bool faceCamera = false;
  int sortingOrder = 0;  // screen canvases of a higher order are drawn over and hit before lower ones
  vec2 referenceResolution{1080, 1920};
  // How the scale follows the screen: 0 by its width, 1 by its height, blended between.
  float matchWidthOrHeight = 0.5f;

  void Describe(Schema& s) override;
  void OnCreate() override { Layout(); }
  // Once a frame, so a resized window or a changed layout shows from the next frame on.
  void OnLateUpdate() override {
    if (IsRoot()) Layout();
  }

  // A canvas inside another one is laid out as a plain element of the outer canvas.
  bool IsRoot() const;
  // A root canvas standing in the world.
  bool InWorld() const { return renderMode == CanvasRenderMode::World && IsRoot(); }

  // Screen pixels per canvas pixel of a screen canvas.
  float ScaleFactor() const;
  // The canvas in its own units: on the screen, the screen divided by the scale factor; in the
  // world, the size of its rect transform.
  vec2 Size() const;
  // The point of the canvas its transform sits at, 0 to 1 on each axis.
  vec2 Pivot() const;
  // Places a root screen canvas on the screen, and lays out every rect transform under a root.
  void Layout();
  // Where a world canvas is drawn for an eye at `viewer`: its own pose, or with `faceCamera`
  // its position and scale with the viewer's rotation. A null viewer leaves the pose as it is.
  glm::mat4 DrawnPose(const Transform* viewer) const;
};

// In scene files:
//   "renderMode": "screen" (the default) or "world".
//   "faceCamera": true turns a world canvas to the camera when it is drawn; its transform keeps
//     its own rotation.
// A world canvas is as large as its rect transform's "sizeDelta", in the units of its object's
// local space: world units when its scale is 1. Its "pivot" is the point of the panel that sits
// at its position; its "anchorMin", "anchorMax" and "anchoredPosition" are not used, since the
// transform places it. Elements under it are laid out as on the screen, in those units: a label's
// "fontSize" of 0.3 is 0.3 world units tall. Its front faces -Z of its object, as the screen does
// for a camera looking along +Z. Clicks do not reach world canvases.

}  // namespace engine
