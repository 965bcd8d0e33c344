#include "app/check_run.h"
#include "app/command_line.h"
#include "app/headless_run.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const game_app::ParsedCommandLine parsed = game_app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(game_app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.check) return game_app::RunCheck(parsed.options);
  // There is no window yet, so every run is headless.
  const game_app::RunSummary summary = game_app::RunHeadless(parsed.options);
  if (summary.badCommandLine) return 2;
  std::puts(game_app::SummaryLine(summary).c_str());
  return summary.errors == 0 ? 0 : 1;
}
