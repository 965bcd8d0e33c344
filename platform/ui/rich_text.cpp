/*
 * Turns tagged text into runs of one colour each. ParseRichText scans left to right, gathering
 * characters in a pending string and flushing it under the top of a colour stack before a colour
 * tag changes that stack. PlainText joins the same runs, so both agree on what counts as a tag.
 * Style tags are dropped, and unknown or malformed tags stay as text.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::array<std::pair<std::string_view, vec4>, 10> kNamedColors{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
}};

bool IsStyleTag(std::string_view tag) {
  return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "u" || tag == "/u" ||
         tag == "/size" || tag.starts_with("size=");
}

}  // namespace

std::optional<vec4> ParseColorTag(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  for (const auto& [name, color] : kNamedColors)
    if (value == name) return color;
  if (value == "gray") return vec4(0.5f, 0.5f, 0.5f, 1);
  if (value.empty() || value.front() != '#') return std::nullopt;
  const std::string_view hex = value.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  // Alpha stays 1 unless a fourth digit or pair gives it.
  vec4 out{0, 0, 0, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    // Times 17 repeats the digit, so F becomes 255 and 8 becomes 136, as 88 would.
    for (size_t i = 0; i < hex.size(); ++i) out[static_cast<int>(i)] = static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i)
      out[static_cast<int>(i)] = static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
  } else {
    return std::nullopt;
  }
  return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, vec4 baseColor) {
  std::vector<TextRun> runs;
  // The base colour stays at the bottom, so a stray closing tag cannot empty the stack.
  std::vector<vec4> colors{baseColor};
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    // Joins text whose colour matches the previous run, so a tag that changes nothing does not
    // split it.
    if (!runs.empty() && runs.back().color == colors.back()) runs.back().text += pending;
    else runs.push_back({pending, colors.back()});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      pending += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag.find('<') != std::string_view::npos) {  // "a < b <color=...>": the first is a plain '<'
      pending += text[i++];
      continue;
    }
    if (tag.starts_with("color=")) {
      // A colour that does not parse falls through, and the whole tag is kept as text.
      if (auto c = ParseColorTag(tag.substr(6))) {
        flush();
        colors.push_back(*c);
        i = close + 1;
        continue;
      }
    } else if (tag == "/color") {
      flush();
      if (colors.size() > 1) colors.pop_back();
      i = close + 1;
      continue;
    } else if (IsStyleTag(tag)) {
      // Nothing is flushed, so the text on both sides of a style tag stays in one run.
      i = close + 1;
      continue;
    }
    pending += text.substr(i, close - i + 1);
    i = close + 1;
  }
  flush();
  return runs;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text, vec4(1))) out += run.text;
  return out;
}

}  // namespace engine
