#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine {

// A rich text label: its text may carry colour tags such as "<color=#00FFFF>". An outline and a
// drop shadow keep it readable over a busy scene; both are off while their colour is clear.
class Label final : public Graphic {
  ENGINE_COMPONENT(Label, Graphic)

 public:
  std::string text;
  float fontSize = 36;  // canvas pixels
  bool bold = false;
  vec4 outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas pixels round every glyph [Limits: >= 0]
  vec4 shadowColor{0, 0, 0, 0};
  vec2 shadowOffset{0, 0};  // canvas pixels, x right and y up

  Label() { raycastTarget = false; }  // text over a button should not need its own hit area

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("text", text);
    s.Field("fontSize", fontSize);
    s.Field("bold", bold);
    s.Field("outlineColor", outlineColor);
    s.Field("outlineWidth", outlineWidth);
    s.Field("shadowColor", shadowColor);
    s.Field("shadowOffset", shadowOffset);
    s.Method("SetText", &Label::SetText);
  }

  void SetText(const std::string& value) { text = value; }
  std::vector<TextRun> Runs() const { return ParseRichText(text, color); }
  std::string PlainText() const { return engine::PlainText(text); }
};

}  // namespace engine
