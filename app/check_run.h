#pragma once

#include "app/command_line.h"

#include <cstdio>

namespace game_app {

// `game --check`: loads project.json, every template and every scene, prints every fault
// found and a closing count; returns the exit status (1 when there is any fault).
int RunCheck(const CommandLine& options, std::FILE* out = stdout);

}  // namespace game_app
