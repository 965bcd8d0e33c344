#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The player's data folder for a game: $XDG_DATA_HOME/<name> when that is an absolute path,
// else ~/.local/share/<name>. None when neither the variable nor a home folder is known.
std::optional<std::filesystem::path> DefaultDataFolder(std::string_view gameName = "game");

}  // namespace engine
