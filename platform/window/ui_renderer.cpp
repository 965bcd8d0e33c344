#include "platform/window/ui_renderer.h"

#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/nine_slice.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/ui_pointer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// Clear faces when the system has them (fonts-dejavu-core); Dear ImGui's own small face otherwise.
constexpr std::array<const char*, 2> kFontFiles = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Pixels: a phone's small print, its buttons and its titles; labels between them are shrunk
// from the next size up. Three sizes of two faces of the printable ASCII keep the atlas near 4 MB.
constexpr std::array<float, 3> kFontBakeSizes = {24, 48, 96};
constexpr ImWchar kGlyphs[] = {0x0020, 0x007E, 0};
constexpr float kPressedShade = 0.8f;
// Directions the outline is stamped in round each glyph.
constexpr int kOutlineStamps = 8;

ImU32 ToImColor(vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w, 0.0f, 1.0f)));
}

constexpr float kNoClip = 1e9f;  // world lists are clipped by the camera, not by a rectangle

struct Piece {
  std::string text;
  ImU32 color;
  float width;
  bool lineBreak;  // ends its line
};

void Walk(Transform& t, const std::function<void(SceneObject&)>& visit) {
  SceneObject& o = t.Owner();
  if (!o.ActiveInHierarchy()) return;
  visit(o);
  for (Transform* child : t.Children()) Walk(*child, visit);
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : textures_(textures) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the interface layer is kept between runs
  io.LogFilename = nullptr;
  io.Fonts->TexDesiredWidth = 2048;
  for (size_t face = 0; face < kFontFiles.size(); ++face) {
    if (!std::filesystem::exists(kFontFiles[face])) continue;
    for (const float size : kFontBakeSizes) {
      ImFontConfig config;
      config.OversampleH = size < 40 ? 2 : 1;  // large glyphs gain nothing from sub-pixel bakes
      if (ImFont* font = io.Fonts->AddFontFromFileTTF(kFontFiles[face], size, &config, kGlyphs))
        faces_[face].emplace_back(size, font);
    }
  }
  // Said once, when the renderer starts: every label after it falls back the same way.
  if (faces_[0].empty()) {
    Log::Error("interface font '{}' not found; text is drawn in the small built-in face (install fonts-dejavu-core)",
               kFontFiles[0]);
    faces_[0].emplace_back(13.0f, io.Fonts->AddFontDefault());  // Dear ImGui's face is 13 pixels
    faces_[1] = faces_[0];
  } else if (faces_[1].empty()) {
    Log::Error("interface font '{}' not found; bold text is drawn in the regular face", kFontFiles[1]);
    faces_[1] = faces_[0];
  }
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The font's texture now, so world canvases can be painted before the first screen frame.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  worldShared_ = std::make_unique<ImDrawListSharedData>();
  worldShared_->Font = faces_[0].back().second;
  worldShared_->FontSize = faces_[0].back().first;
  worldShared_->TexUvWhitePixel = io.Fonts->TexUvWhitePixel;
  worldShared_->TexUvLines = io.Fonts->TexUvLines;
  worldShared_->CurveTessellationTol = 1.25f;
  worldShared_->SetCircleTessellationMaxError(0.3f);
  worldShared_->ClipRectFullscreen = ImVec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
  worldShared_->InitialFlags = ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  worldList_ = std::make_unique<ImDrawList>(worldShared_.get());
}

UiRenderer::~UiRenderer() {
  ImGui::SetCurrentContext(context_);
  worldList_.reset();  // its buffers are counted by the context
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void UiRenderer::Draw(World& world, ivec2 size) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = 1.0f / 60.0f;  // no widgets of its own animate
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  // Screen pixels from the bottom-left to Dear ImGui's, from the top-left.
  const ToList toScreen = [height = static_cast<float>(size.y)](vec3 p) { return ImVec2(p.x, height - p.y); };
  for (Canvas* canvas : CanvasesInDrawOrder(world)) PaintElements(list, *canvas, toScreen);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

const ImDrawList& UiRenderer::PaintWorldCanvas(Canvas& canvas) {
  ImGui::SetCurrentContext(context_);
  ImDrawList& list = *worldList_;
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  const vec3 scale = canvas.GetTransform().LossyScale();
  if (std::abs(scale.x * scale.y * scale.z) < 1e-12f) return list;
  const glm::mat4 toCanvas = glm::inverse(canvas.GetTransform().LocalToWorld());
  const ToList toPlane = [&toCanvas](vec3 p) {
    const vec3 local(toCanvas * vec4(p, 1));
    return ImVec2(local.x * kWorldListScale, -local.y * kWorldListScale);
  };
  PaintElements(list, canvas, toPlane);
  return list;
}

void UiRenderer::PaintElements(ImDrawList& list, Canvas& canvas, const ToList& toList) {
  canvas.Layout();
  Walk(canvas.GetTransform(), [&](SceneObject& o) {
    RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect) return;
    for (Image* image : o.GetComponents<Image>())
      if (image->Enabled()) DrawImage(list, *image, *rect, toList);
    for (Label* label : o.GetComponents<Label>())
      if (label->Enabled()) DrawLabel(list, *label, *rect, toList);
  });
}

void UiRenderer::DrawImage(ImDrawList& list, Image& image, RectTransform& rect, const ToList& toList) {
  const Sprite* sprite = image.sprite.Get();
  bool shadePressed = false;
  const UiPointer* pointer = Engine::Current().FindService<UiPointer>();
  if (const Button* b = image.GetComponent<Button>(); b && pointer && pointer->Pressed() == b) {
    if (const Sprite* pressed = b->pressedSprite.Get()) sprite = pressed;
    else shadePressed = true;
  }
  vec4 color = image.color;
  if (sprite) color *= sprite->color;
  color.w = image.DrawnAlpha() * (sprite ? sprite->color.w : 1);
  if (shadePressed) color = vec4(vec3(color) * kPressedShade, color.w);
  if (color.w <= 0) return;
  const float fill = image.FillAmount();
  if (fill <= 0) return;
  // Bottom-left, bottom-right, top-right, top-left; a point of the rectangle by its fractions.
  const std::array<vec3, 4> c = rect.WorldCorners();
  const auto at = [&](vec2 f) { return toList(c[0] + (c[1] - c[0]) * f.x + (c[3] - c[0]) * f.y); };
  const ImU32 col = ToImColor(color);
  if (sprite && !sprite->image.empty()) {
    const auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(sprite->image)));
    for (const SlicePiece& p : NineSlice(rect.Size(), sprite->size, sprite->border, fill))
      list.AddImageQuad(texture, at(p.from), at({p.to.x, p.from.y}), at(p.to), at({p.from.x, p.to.y}), ImVec2(p.uvFrom.x, p.uvFrom.y),
                        ImVec2(p.uvTo.x, p.uvFrom.y), ImVec2(p.uvTo.x, p.uvTo.y), ImVec2(p.uvFrom.x, p.uvTo.y), col);
  } else {
    list.AddQuadFilled(at({0, 0}), at({fill, 0}), at({fill, 1}), at({0, 1}), col);
  }
}

ImFont* UiRenderer::FontFor(bool bold, float size) const {
  const auto& face = faces_[bold ? 1 : 0];
  for (const auto& [baked, font] : face)
    if (baked >= size) return font;
  return face.back().second;
}

void UiRenderer::DrawLabel(ImDrawList& list, Label& label, RectTransform& rect, const ToList& toList) {
  const float alpha = label.FadeAlpha() * GroupAlpha(label.Owner());
  if (alpha <= 0 || label.text.empty()) return;
  const std::array<vec3, 4> corners = rect.WorldCorners();
  const ImVec2 bottomLeft = toList(corners[0]), bottomRight = toList(corners[1]), topLeft = toList(corners[3]);
  auto distance = [](ImVec2 a, ImVec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
  const float maxWidth = distance(bottomLeft, bottomRight);
  const float height = distance(bottomLeft, topLeft);
  const float scale = maxWidth / std::max(rect.Size().x, 1e-6f);  // list units per canvas unit
  const float fontSize = label.fontSize * scale;
  ImFont* font = FontFor(label.bold, fontSize);

  // Words with their trailing space, so wrapping happens between words and runs keep colours.
  std::vector<Piece> pieces;
  for (const TextRun& run : label.Runs()) {
    vec4 runColor = run.color;
    runColor.w *= alpha;
    const ImU32 col = ToImColor(runColor);
    size_t start = 0;
    while (start < run.text.size()) {
      size_t end = run.text.find_first_of(" \n", start);
      const bool newline = end != std::string::npos && run.text[end] == '\n';
      end = end == std::string::npos ? run.text.size() : end + 1;
      std::string text = run.text.substr(start, end - start);
      if (newline) text.pop_back();
      const float width = font->CalcTextSizeA(fontSize, FLT_MAX, 0, text.c_str(), text.c_str() + text.size()).x;
      pieces.push_back({std::move(text), col, width, newline});
      start = end;
    }
  }
  struct Line {
    size_t first = 0, last = 0;  // pieces [first, last)
    float width = 0;
  };
  std::vector<Line> lines{{}};
  for (size_t i = 0; i < pieces.size(); ++i) {
    Line& line = lines.back();
    if (line.last > line.first && line.width + pieces[i].width > maxWidth) lines.push_back({i, i, 0});
    lines.back().last = i + 1;
    lines.back().width += pieces[i].width;
    if (pieces[i].lineBreak) lines.push_back({i + 1, i + 1, 0});
  }
  // The shadow under the outline under the glyphs, each pass a copy of the text moved by its offset.
  auto drawText = [&](ImVec2 offset, const ImU32* over) {
    float y = topLeft.y + (height - fontSize * static_cast<float>(lines.size())) * 0.5f + offset.y;
    for (const Line& line : lines) {  // centred in the rectangle, as the game's buttons and titles expect
      float x = topLeft.x + (maxWidth - line.width) * 0.5f + offset.x;
      for (size_t i = line.first; i < line.last; ++i) {
        const Piece& p = pieces[i];
        list.AddText(font, fontSize, ImVec2(x, y), over ? *over : p.color, p.text.c_str(), p.text.c_str() + p.text.size());
        x += p.width;
      }
      y += fontSize;
    }
  };
  auto faded = [alpha](vec4 c) { return ToImColor(vec4(vec3(c), c.w * alpha)); };
  const float outline = std::max(label.outlineWidth, 0.0f) * scale;
  if (label.shadowColor.w > 0) {
    const ImU32 shadow = faded(label.shadowColor);
    const ImVec2 offset(label.shadowOffset.x * scale, -label.shadowOffset.y * scale);
    drawText(offset, &shadow);
    // An outlined label casts the shadow of its outline too, or the shadow hides inside it.
    if (outline > 0 && label.outlineColor.w > 0)
      for (int k = 0; k < kOutlineStamps; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kOutlineStamps;
        drawText(ImVec2(offset.x + std::cos(a) * outline, offset.y + std::sin(a) * outline), &shadow);
      }
  }
  if (outline > 0 && label.outlineColor.w > 0) {
    const ImU32 ring = faded(label.outlineColor);
    for (int k = 0; k < kOutlineStamps; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kOutlineStamps;
      drawText(ImVec2(std::cos(a) * outline, std::sin(a) * outline), &ring);
    }
  }
  drawText(ImVec2(0, 0), nullptr);
}

}  // namespace engine
