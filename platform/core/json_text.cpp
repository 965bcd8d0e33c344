#include "platform/core/json_text.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Finds the first bracket that opens a level beyond the limit, outside strings. Run before the
// parser so that no deep value is ever built.
std::optional<std::string> FindTooDeep(std::string_view text) {
  int depth = 0;
  int line = 1;
  size_t lineStart = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        return fmt::format("nested deeper than {} levels at line {}, column {}", kMaxJsonDepth, line,
                           i - lineStart + 1);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// The library's messages start with a "[json.exception.parse_error.101] " tag; the rest already
// says where ("at line L, column C").
std::string WithoutLibraryTag(std::string what) {
  if (const size_t tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
    what = what.substr(tag + 2);
  return what;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
  if (std::optional<std::string> deep = FindTooDeep(text)) {
    error = *deep;
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Parse errors and out-of-range numbers ("1e400") alike.
    error = WithoutLibraryTag(e.what());
    return std::nullopt;
  }
}

}  // namespace engine
