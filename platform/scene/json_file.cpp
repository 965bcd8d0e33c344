/*
 * Reads and writes JSON files, turning a failure into a message that starts with the file's name
 * and a false or empty result.
 */
#include "platform/scene/json_file.h"

#include "platform/core/json_text.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> ParseJsonText(const std::string& text, const std::string& shownName, std::string& error) {
  std::string why;
  std::optional<Json> json = ParseJson(text, why);
  if (!json) error = shownName + ": malformed JSON: " + why;
  return json;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + ": no such file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes this test, because having nothing to copy sets the fail bit on `text` and
  // not on `in`; the parser judges it.
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return ParseJsonText(text.str(), path.string(), error);
}

bool WriteJsonFile(const std::filesystem::path& path, const Json& value, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Replacing bad UTF-8 keeps a stray byte in some name from losing the whole file.
  out << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  // Closing flushes the buffer, so a full disk may show only in the test after it.
  out.close();
  if (!out) {
    error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
