#pragma once

#include "platform/core/math.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class RectTransform;
class World;

// The active, enabled screen canvases that are not inside another canvas, in draw order: by
// sorting order, then in creation order. Later ones are drawn over earlier ones. Canvases in
// the world are drawn with it and take no clicks.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

// The topmost element under the screen point that takes hits (a graphic marked as a raycast
// target, or a button), with canvases laid out first; nullptr over nothing.
RectTransform* ElementAt(World& world, vec2 screenPoint);
// The button a press at the screen point (pixels, from the bottom-left) reaches: the topmost
// element under the point that takes hits (a graphic marked as a raycast target, or a button)
// decides, and the press goes to the button on it or on its nearest ancestor when that button
// is interactable. Canvases are laid out first. Nullptr when the point lands on nothing, on a
// graphic without a button, or on a button that is not interactable.
Button* ButtonAt(World& world, vec2 screenPoint);
// Clicks the button at the point; false when there is none.
bool PressAt(World& world, vec2 screenPoint);

}  // namespace engine
