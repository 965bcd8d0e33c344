#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

#include <string>
#include <vector>

namespace engine {

// A rich text label: its text may carry colour tags such as "<color=#00FFFF>".
class Label final : public Graphic {
  ENGINE_COMPONENT(Label, Graphic)

 public:
  std::string text;
  float fontSize = 36;  // canvas pixels

  Label() { raycastTarget = false; }  // text over a button should not need its own hit area

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("text", text);
    s.Field("fontSize", fontSize);
    s.Method("SetText", &Label::SetText);
  }

  void SetText(const std::string& value) { text = value; }
  std::vector<TextRun> Runs() const { return ParseRichText(text, color); }
  std::string PlainText() const { return engine::PlainText(text); }
};

}  // namespace engine
