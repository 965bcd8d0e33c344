#pragma once

#include "platform/core/schema.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads and parses a JSON file. On failure returns nullopt and sets `error` to a message that
// names the file and, for malformed text, the line and column.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& error);
// The same for text already in memory; `shownName` stands for the file in messages.
std::optional<Json> ParseJsonText(const std::string& text, const std::string& shownName, std::string& error);

// Writes `value` as indented JSON; false, with `error` set, when the file cannot be written.
bool WriteJsonFile(const std::filesystem::path& path, const Json& value, std::string& error);

}  // namespace engine
