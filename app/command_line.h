#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game_app {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

// Reads the flags after the program name. A flag this program does not know, a missing value or
// a value of the wrong form gives an error that names it.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);
std::string HelpText();

}  // namespace game_app
