#pragma once

#include "platform/core/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of label text in one colour.
struct TextRun {
  std::string text;
  vec4 color;
};

// Splits rich text into runs: "<color=#RRGGBB>", "#RRGGBBAA", "#RGB" or a colour name
// ("red", ...) opens a colour up to its "</color>"; tags may nest. The style tags <b>, <i>,
// <u> and <size=...> are dropped; anything else in angle brackets stays as written.
std::vector<TextRun> ParseRichText(std::string_view text, vec4 baseColor);
// The text without its tags.
std::string PlainText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name, or nullopt.
std::optional<vec4> ParseColorTag(std::string_view value);

}  // namespace engine
