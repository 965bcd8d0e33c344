/*
 * Builds canvases and anchored elements for the UI tests, one call for each object. AddCanvas
 * makes a root object, whose transform the tests pass to AddElement as the parent; the returned
 * component leads back to its object through Owner().
 */
#pragma once

#include "platform/loop/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::test {

// An element under `parent` with a rect transform placed by its anchors.
inline RectTransform& AddElement(World& world, Transform& parent, const char* name, vec2 anchorMin, vec2 anchorMax,
                                 vec2 anchoredPosition, vec2 sizeDelta, vec2 pivot = {0.5f, 0.5f}) {
  SceneObject& o = world.CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = sizeDelta;
  // Set last, so the call finds the final anchors, pivot and size.
  rect.SetAnchoredPosition(anchoredPosition);
  return rect;
}

inline Canvas& AddCanvas(World& world, const char* name, int sortingOrder = 0) {
  auto& canvas = world.CreateObject(name).AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace engine::test
