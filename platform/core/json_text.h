#pragma once

#include "platform/core/schema.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects that outside JSON text may have. The JSON library copies
// and writes values recursively, so deeper documents could overflow the stack; no asset, input
// script or stored record comes near this.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text that comes from outside the program (asset files, input scripts, stored
// records). Never throws: malformed text, a number beyond the double range and nesting deeper
// than kMaxJsonDepth give none, with `error` saying what and, where the text shows it, the line
// and column.
std::optional<Json> ParseJson(std::string_view text, std::string& error);

}  // namespace engine
