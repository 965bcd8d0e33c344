/*
 * Turns the command line into one run of the program and that run's result into the exit status.
 * The arguments are parsed once, and the first mode that applies wins, in the order help, check,
 * screenshot, autoplay, window, headless. Status 2 stands for a command line that could not be
 * used, and a headless run gives 1 when it counted errors.
 */
#include "app/autoplay/autoplay_run.h"
#include "app/check_run.h"
#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/window_run.h"
#include "platform/window/presenter.h"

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
  const game_app::CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(game_app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.check) return game_app::RunCheck(options);
  if (options.screenshot) return game_app::RunScreenshot(options);
  if (options.autoplay) {
    const game_app::AutoplayRun run = game_app::RunAutoplay(options);
    if (!run.badCommandLine) std::fputs(game_app::SummaryTable(run.summary).c_str(), stdout);
    return run.ExitStatus();
  }
  // Flags that only a headless run reads ask for one; otherwise a display gets the window.
  const bool headless = options.headless || options.frames || options.seconds || options.dump || options.report;
  if (!headless && engine::Presenter::DisplayAvailable()) return game_app::RunWindow(options);
  const game_app::RunSummary summary = game_app::RunHeadless(options);
  // Tested before the summary is printed, because nothing ran and there are no facts to show.
  if (summary.badCommandLine) return 2;
  std::puts(game_app::SummaryLine(summary).c_str());
  return summary.errors == 0 ? 0 : 1;
}
