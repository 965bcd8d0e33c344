#include "platform/window/ui_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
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

// A clear face when the system has it; Dear ImGui's own small face otherwise.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontBakeSize = 48;  // pixels; labels scale it to their size
constexpr float kPressedShade = 0.8f;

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
  if (std::filesystem::exists(kFontFile)) font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontBakeSize);
  if (!font_) font_ = io.Fonts->AddFontDefault();
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The font's texture now, so world canvases can be painted before the first screen frame.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  worldShared_ = std::make_unique<ImDrawListSharedData>();
  worldShared_->Font = font_;
  worldShared_->FontSize = kFontBakeSize;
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
  vec4 color = image.color;
  if (sprite) color *= sprite->color;
  color.w = image.DrawnAlpha() * (sprite ? sprite->color.w : 1);
  const UiPointer* pointer = Engine::Current().FindService<UiPointer>();
  if (const Button* b = image.GetComponent<Button>(); b && pointer && pointer->Pressed() == b)
    color = vec4(vec3(color) * kPressedShade, color.w);
  if (color.w <= 0) return;
  // Bottom-left, bottom-right, top-right, top-left; the fill shows the left part.
  const std::array<vec3, 4> c = rect.WorldCorners();
  const float fill = image.FillAmount();
  if (fill <= 0) return;
  const vec3 right0 = c[0] + (c[1] - c[0]) * fill;
  const vec3 right1 = c[3] + (c[2] - c[3]) * fill;
  const ImU32 col = ToImColor(color);
  if (sprite && !sprite->image.empty()) {
    const auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(sprite->image)));
    list.AddImageQuad(texture, toList(c[0]), toList(right0), toList(right1), toList(c[3]), ImVec2(0, 0), ImVec2(fill, 0),
                      ImVec2(fill, 1), ImVec2(0, 1), col);
  } else {
    list.AddQuadFilled(toList(c[0]), toList(right0), toList(right1), toList(c[3]), col);
  }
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
      const float width = font_->CalcTextSizeA(fontSize, FLT_MAX, 0, text.c_str(), text.c_str() + text.size()).x;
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
  // Centred in the rectangle, as the game's buttons and titles expect.
  float y = topLeft.y + (height - fontSize * static_cast<float>(lines.size())) * 0.5f;
  for (const Line& line : lines) {
    float x = topLeft.x + (maxWidth - line.width) * 0.5f;
    for (size_t i = line.first; i < line.last; ++i) {
      const Piece& p = pieces[i];
      list.AddText(font_, fontSize, ImVec2(x, y), p.color, p.text.c_str(), p.text.c_str() + p.text.size());
      x += p.width;
    }
    y += fontSize;
  }
}

}  // namespace engine
