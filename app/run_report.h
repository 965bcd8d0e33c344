#pragma once

#include "app/headless_run.h"
#include "platform/core/schema.h"

namespace game_app {

// The facts of a headless run for tools and benchmarks: the scenes loaded in order, frames,
// simulated and wall seconds, and the number of errors logged.
engine::Json ReportJson(const RunSummary& summary);

}  // namespace game_app
