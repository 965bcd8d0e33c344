#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game_app {

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool check = false;
  bool autoplay = false;  // bots play one rotation of the missions from the boot scene, or --scene
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::string> scene;     // instead of the project's first scene
  std::optional<long> seed;             // for the shared random generator, 0..4294967295
  std::optional<std::string> assets;    // the assets folder; the source tree's by default
  std::optional<std::string> dataDir;   // where the settings store keeps its file
  std::optional<std::string> input;     // an input script to play instead of live input
  std::optional<std::string> report;    // JSON facts of the run
  std::optional<std::string> dump;      // JSON of every object, at the end or after a frame
  std::optional<long> dumpAtFrame;
  std::optional<std::string> screenshot;  // a PNG of frame --at-frame, drawn offscreen
  std::optional<long> atFrame;
};

// The seed of a screenshot taken without --seed, so that the same command draws the same picture.
inline constexpr long kDefaultScreenshotSeed = 1;

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

// Reads the flags after the program name. A flag this program does not know, a missing value, a
// value of the wrong form or out of range (a seed beyond 32 bits, seconds that are not finite or
// whose frames could not be counted) gives an error that names it.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);
// The frames a run of `seconds` takes at `frameTime` each; none when the count does not fit.
std::optional<long> FrameCountFor(double seconds, double frameTime);
std::string HelpText();

}  // namespace game_app
