/*
 * Parses the command line from one table of flags, which also produces the help text. Each row
 * carries a function that checks its value and stores it in CommandLine, returning an empty string
 * or the reason for refusal. ParseCommandLine looks up each argument, feeds the row its value and
 * stops at the first error; only when every argument was read does it check which flags go
 * together. FrameCountFor is shared with the headless run, so a duration accepted here is counted
 * by the same rule there.
 */
#include "app/command_line.h"

#include "platform/loop/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace game_app {
namespace {

// One row of the table. A non-empty value name makes the parser consume the next argument, and the
// same name appears in the help and in error messages.
struct Flag {
  std::string_view name;
  std::string_view value;  // the value's name in the help, or empty for a switch
  std::string_view help;
  // Stores the value; returns empty, or why the value cannot be used.
  std::function<std::string(CommandLine&, std::string_view)> apply;
};

// Why a value is refused when its form is wrong; the caller names the flag and the value.
constexpr std::string_view kBadForm = "bad form";

std::string Switch(bool& on) {
  on = true;
  return {};
}

// Reads a whole number between min and max, leaving out untouched on refusal. Too large a number
// gets its own message; everything else, a number below min included, counts as bad form.
std::string ReadWhole(std::string_view text, long long min, long long max, std::optional<long>& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" ends early and is refused
  // rather than read as 12.
  const bool whole = end == text.data() + text.size();
  // A number too long for long long leaves v at 0, so the error code has to be checked as well as
  // the value. With the seed's limit of 4294967295, 4294967296 is caught by value and a
  // thirty-digit number by the code; an equally long negative number is left to the bad form
  // below.
  const bool tooBig = whole && ((ec == std::errc() && v > max) || (ec == std::errc::result_out_of_range && text[0] != '-'));
  if (tooBig) return fmt::format("out of range: at most {}", max);
  // Empty text reaches this line with whole true, since both pointers are equal, and is refused by
  // the error code.
  if (ec != std::errc() || !whole || v < min) return std::string(kBadForm);
  out = static_cast<long>(v);
  return {};
}

std::string ReadCount(std::string_view text, std::optional<long>& out) {
  return ReadWhole(text, 0, std::numeric_limits<long>::max(), out);
}

// Frame numbers count from 1.
std::string ReadFrameNumber(std::string_view text, std::optional<long>& out) {
  return ReadWhole(text, 1, std::numeric_limits<long>::max(), out);
}

std::string ReadText(std::string_view text, std::optional<std::string>& out) {
  if (text.empty()) return std::string(kBadForm);
  out = std::string(text);
  return {};
}

std::string ReadSeconds(std::string_view text, std::optional<double>& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Out of range is let through here because 1e999 is well formed; the next check gives it a
  // clearer message.
  if (end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return std::string(kBadForm);
  if (ec == std::errc::result_out_of_range) return "beyond the range of numbers";
  // from_chars accepts "inf" and "nan" as numbers, so they must be refused separately.
  if (!std::isfinite(v)) return "not a finite number of seconds";
  if (v < 0) return std::string(kBadForm);
  // Counts with the default frame time, as no engine exists yet. 1e300 seconds is finite but is
  // refused here.
  if (!FrameCountFor(v, engine::EngineOptions{}.fixedFrameTime))
    return "too long: the run's frame count would not fit in a whole number";
  out = v;
  return {};
}

// Built on the first call and kept until exit, so pointers to its rows stay valid. The order of
// the rows is the order of the help.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags{
      {"--help", "", "show these flags and exit", [](CommandLine& c, std::string_view) { return Switch(c.help); }},
      {"--headless", "", "run without a window", [](CommandLine& c, std::string_view) { return Switch(c.headless); }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, std::string_view v) { return ReadCount(v, c.frames); }},
      {"--seconds", "S", "stop after S seconds of game time",
       [](CommandLine& c, std::string_view v) { return ReadSeconds(v, c.seconds); }},
      {"--scene", "NAME", "start with this scene instead of the project's first",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.scene); }},
      {"--seed", "N", "seed of the shared random generator",
       [](CommandLine& c, std::string_view v) { return ReadWhole(v, 0, std::numeric_limits<uint32_t>::max(), c.seed); }},
      {"--assets", "DIR", "the assets folder (default: the source tree's assets/)",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.assets); }},
      {"--data-dir", "DIR", "where the settings store keeps its file",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.dataDir); }},
      {"--input", "FILE", "play this input script instead of live input",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.input); }},
      {"--report", "FILE", "write the facts of the headless run as JSON",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.report); }},
      {"--dump", "FILE", "write every object of the loaded scenes as JSON at the end of the run",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.dump); }},
      {"--dump-at-frame", "N", "write the --dump file after frame N instead",
       [](CommandLine& c, std::string_view v) { return ReadFrameNumber(v, c.dumpAtFrame); }},
      {"--screenshot", "FILE", "write frame --at-frame N as a PNG image, then exit (--seed 1 unless given)",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.screenshot); }},
      {"--at-frame", "N", "the frame --screenshot shows, counted from 1",
       [](CommandLine& c, std::string_view v) { return ReadFrameNumber(v, c.atFrame); }},
      {"--autoplay", "", "bots play one rotation of the missions from the boot scene, or only --scene (headless)",
       [](CommandLine& c, std::string_view) { return Switch(c.autoplay); }},
      {"--check", "", "load every scene and template, list every fault, exit 1 if any",
       [](CommandLine& c, std::string_view) { return Switch(c.check); }},
  };
  return flags;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const Flag* flag = nullptr;
    // The names in the table are distinct, so at most one row matches although the loop runs on.
    for (const Flag& f : Flags())
      if (f.name == arg) flag = &f;
    if (!flag) {
      out.error = fmt::format("unknown flag '{}' (game --help lists the flags)", arg);
      return out;
    }
    std::string_view value;
    if (!flag->value.empty()) {
      if (i + 1 >= args.size()) {
        out.error = fmt::format("{} needs a value: {} {}", arg, arg, flag->value);
        return out;
      }
      // The next argument is taken as the value whatever it looks like, and the increment keeps
      // the loop from reading it as a flag.
      value = args[++i];
    }
    if (const std::string why = flag->apply(out.options, value); !why.empty()) {
      // Bad form reads like "--frames: 'x' is not a valid N"; other reasons are phrased to follow
      // "is".
      out.error = why == kBadForm ? fmt::format("{}: '{}' is not a valid {}", arg, value, flag->value)
                                  : fmt::format("{}: '{}' is {}", arg, value, why);
      return out;
    }
  }
  const CommandLine& o = out.options;
  // These checks wait until all arguments are read, so the order of flags does not matter. Only
  // the first conflict is reported, and the options stay filled in, so callers must look at error
  // first.
  if (o.frames && o.seconds) out.error = "--frames and --seconds cannot be used together";
  else if (o.dumpAtFrame && !o.dump) out.error = "--dump-at-frame needs --dump FILE";
  else if (o.check && (o.headless || o.frames || o.seconds || o.scene || o.report || o.dump || o.input))
    out.error = "--check takes only --assets; it runs no frames";
  else if (o.autoplay && (o.check || o.screenshot || o.frames || o.seconds || o.input || o.dump))
    out.error = "--autoplay takes --headless, --scene, --report, --seed, --assets and --data-dir only; it plays from the boot scene until one rotation ends, or the one scene";
  else if (o.screenshot && !o.atFrame) out.error = "--screenshot needs --at-frame N";
  else if (o.atFrame && !o.screenshot) out.error = "--at-frame needs --screenshot FILE";
  else if (o.screenshot && (o.headless || o.check || o.frames || o.seconds || o.dump || o.report))
    out.error = "--screenshot takes --at-frame, --scene, --input, --seed, --assets and --data-dir only";
  return out;
}

std::optional<long> FrameCountFor(double seconds, double frameTime) {
  // Written as negated comparisons so that NaN, which fails every comparison, is refused along
  // with negative times and a frame time of zero.
  if (!(seconds >= 0) || !(frameTime > 0)) return std::nullopt;
  // The tolerance keeps 0.5 s of 1/60 s frames at 30, not 31.
  const double frames = std::ceil(seconds / frameTime - 1e-9);
  // 2^63 is exact as a double; every double below it fits in a long.
  if (!(frames < 9223372036854775808.0)) return std::nullopt;
  // A part of a frame counts as a whole one: 0.51 s at 1/60 s is 30.6 frames and gives 31, while 0
  // s gives 0.
  return std::max(0L, static_cast<long>(frames));
}

std::string HelpText() {
  std::string text = "usage: game [flags]\n";
  for (const Flag& f : Flags()) {
    const std::string left = f.value.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.value);
    // Pads the left part to 22 columns; a longer one would not be cut but would push its help text
    // to the right.
    text += fmt::format("  {:<22} {}\n", left, f.help);
  }
  return text;
}

}  // namespace game_app
