#include "platform/store/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::optional<std::filesystem::path> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return std::filesystem::path(entry->pw_dir);
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataFolder(std::string_view gameName) {
  // The base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / gameName;
  }
  if (auto home = HomeFolder()) return *home / ".local" / "share" / gameName;
  return std::nullopt;
}

}  // namespace engine
