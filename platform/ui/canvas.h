#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

namespace engine {

// A screen-space layer of user interface. Its children are laid out in pixels of the
// reference canvas (1080 x 1920 by default), which the canvas scales to the real screen so a
// layout holds in any window: the canvas object sits at the screen's centre with a uniform
// scale, so the world position of every element under it is its place on the screen in pixels.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas, Component)

 public:
  int sortingOrder = 0;  // canvases of a higher order are drawn over and hit before lower ones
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

  // Screen pixels per canvas pixel.
  float ScaleFactor() const;
  // The canvas in canvas pixels: the screen divided by the scale factor.
  vec2 Size() const;
  // Places a root canvas on the screen, and every rect transform under it.
  void Layout();
};

}  // namespace engine
