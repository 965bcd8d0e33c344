#pragma once

#include "platform/core/math.h"
#include "platform/window/texture_cache.h"

#include <functional>
#include <array>
#include <memory>
#include <utility>
#include <vector>

struct ImDrawList;
struct ImDrawListSharedData;
struct ImFont;
struct ImGuiContext;
struct ImVec2;

namespace engine {

class Canvas;
class Image;
class Label;
class RectTransform;
class World;

// Draws the interface over the world with Dear ImGui's draw lists: every root screen canvas in
// draw order, laid out for the screen size, its elements parents first; images in their
// sprite's and their own colour with the fill amount (sliced sprites keep their corners), rich
// text labels run by run in their colours, under their shadow and outline, all faded by their
// canvas groups. A button held down by the pointer shows its pressed sprite, or darker.
// Canvases standing in the world are painted the same way into a list of their own, which the
// world renderer draws in the scene.
class UiRenderer {
 public:
  // List units per canvas unit of a world canvas: fine enough that the list's pixel snapping
  // of text and its one-unit edge smoothing are lost at any distance a panel is read from.
  static constexpr float kWorldListScale = 100;

  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(World& world, ivec2 size);
  // A world canvas laid out and painted in its own plane, unturned: x right and y down from
  // its origin, kWorldListScale list units per canvas unit. Textures are GL texture names.
  // Valid until the next call; empty when the canvas is scaled to nothing.
  const ImDrawList& PaintWorldCanvas(Canvas& canvas);

 private:
  // Where a world point of an element lands in the list being painted.
  using ToList = std::function<ImVec2(vec3)>;

  void PaintElements(ImDrawList& list, Canvas& canvas, const ToList& toList);
  void DrawImage(ImDrawList& list, Image& image, RectTransform& rect, const ToList& toList);
  void DrawLabel(ImDrawList& list, Label& label, RectTransform& rect, const ToList& toList);

  // The face baked nearest above `size` list units, so text is shrunk a little, never blown up.
  ImFont* FontFor(bool bold, float size) const;

  TextureCache& textures_;
  ImGuiContext* context_ = nullptr;
  // Regular and bold, each baked at a few sizes, smallest first.
  std::array<std::vector<std::pair<float, ImFont*>>, 2> faces_;
  std::unique_ptr<ImDrawListSharedData> worldShared_;
  std::unique_ptr<ImDrawList> worldList_;
};

}  // namespace engine
