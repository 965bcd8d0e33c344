#include "app/command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>
#include <vector>

namespace game_app {
namespace {

struct Flag {
  std::string_view name;
  std::string_view value;  // the value's name in the help, or empty for a switch
  std::string_view help;
  // Stores the value; returns false when it has the wrong form.
  std::function<bool(CommandLine&, std::string_view)> apply;
};

bool ReadCount(std::string_view text, std::optional<long>& out) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 0) return false;
  out = v;
  return true;
}

bool ReadText(std::string_view text, std::optional<std::string>& out) {
  if (text.empty()) return false;
  out = std::string(text);
  return true;
}

bool ReadSeconds(std::string_view text, std::optional<double>& out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0)) return false;
  out = v;
  return true;
}

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags{
      {"--help", "", "show these flags and exit", [](CommandLine& c, std::string_view) { return c.help = true; }},
      {"--headless", "", "run without a window", [](CommandLine& c, std::string_view) { return c.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](CommandLine& c, std::string_view v) { return ReadCount(v, c.frames); }},
      {"--seconds", "S", "stop after S seconds of game time",
       [](CommandLine& c, std::string_view v) { return ReadSeconds(v, c.seconds); }},
      {"--scene", "NAME", "start with this scene instead of the project's first",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.scene); }},
      {"--seed", "N", "seed of the shared random generator",
       [](CommandLine& c, std::string_view v) { return ReadCount(v, c.seed); }},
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
       [](CommandLine& c, std::string_view v) { return ReadCount(v, c.dumpAtFrame) && *c.dumpAtFrame > 0; }},
      {"--screenshot", "FILE", "write frame --at-frame N as a PNG image, then exit",
       [](CommandLine& c, std::string_view v) { return ReadText(v, c.screenshot); }},
      {"--at-frame", "N", "the frame --screenshot shows, counted from 1",
       [](CommandLine& c, std::string_view v) { return ReadCount(v, c.atFrame) && *c.atFrame > 0; }},
      {"--autoplay", "", "bots play one rotation of the missions from the boot scene, or only --scene (headless)",
       [](CommandLine& c, std::string_view) { return c.autoplay = true; }},
      {"--check", "", "load every scene and template, list every fault, exit 1 if any",
       [](CommandLine& c, std::string_view) { return c.check = true; }},
  };
  return flags;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const Flag* flag = nullptr;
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
      value = args[++i];
    }
    if (!flag->apply(out.options, value)) {
      out.error = fmt::format("{}: '{}' is not a valid {}", arg, value, flag->value);
      return out;
    }
  }
  const CommandLine& o = out.options;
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

std::string HelpText() {
  std::string text = "usage: game [flags]\n";
  for (const Flag& f : Flags()) {
    const std::string left = f.value.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.value);
    text += fmt::format("  {:<22} {}\n", left, f.help);
  }
  return text;
}

}  // namespace game_app
