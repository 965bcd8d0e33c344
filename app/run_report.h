#pragma once

#include "app/headless_run.h"
#include "platform/core/schema.h"

#include <optional>
#include <string>

namespace game_app {

// The facts of a headless run for tools and benchmarks: the scenes loaded in order, frames,
// simulated and wall seconds, and the number of errors logged.
engine::Json ReportJson(const RunSummary& summary);
// Writes a run's facts to the --report file, if one was asked for; a failure is logged,
// counted in `errors` and gives false.
bool WriteReport(const std::optional<std::string>& file, const engine::Json& facts, int& errors);

}  // namespace game_app
