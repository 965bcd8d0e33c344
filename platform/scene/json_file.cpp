#include "platform/scene/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<Json> ParseJsonText(const std::string& text, const std::string& shownName, std::string& error) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library's text already carries "at line L, column C"; drop its "[json.exception...]" tag.
    std::string what = e.what();
    if (const size_t tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
      what = what.substr(tag + 2);
    error = shownName + ": malformed JSON: " + what;
    return std::nullopt;
  }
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
  out.close();
  if (!out) {
    error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
