#pragma once

#include "platform/core/math.h"
#include "platform/window/texture_cache.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Image;
class Label;
class RectTransform;
class World;

// Draws the interface over the world with Dear ImGui's draw lists: every root canvas in draw
// order, laid out for the screen size, its elements parents first; images in their sprite's
// and their own colour with the fill amount, rich text labels run by run in their colours, all
// faded by their canvas groups. A button held down by the pointer shows darker.
class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(World& world, ivec2 size);

 private:
  void DrawImage(ImDrawList& list, Image& image, RectTransform& rect, ivec2 size);
  void DrawLabel(ImDrawList& list, Label& label, RectTransform& rect, ivec2 size);

  TextureCache& textures_;
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
};

}  // namespace engine
