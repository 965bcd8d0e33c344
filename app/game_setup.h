#pragma once

#include "app/command_line.h"
#include "platform/loop/engine.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game_app {

// The assets folder of a run: the one given, or the source tree's.
std::filesystem::path AssetsFolder(const std::optional<std::string>& given);

struct GameServices {
  const engine::ProjectSettings* project = nullptr;
  engine::SceneManager* scenes = nullptr;
};

// Gives the engine the project settings, the asset library and the scene manager over
// `assets`. Faults of project.json go to `faults`; the scene manager is there even then, so
// a check can go on and list the faults of the scenes too.
GameServices SetUpGame(engine::Engine& engine, const std::filesystem::path& assets, std::vector<std::string>& faults);

// What a played run needs besides the scenes: input (live, or the --input script) and button
// presses, the settings store (in --data-dir or the player's folder), tweens, animation,
// navigation, physics (gravity and layer collisions from project.json) and the --seed. False, with the reasons in `errors`, when the command line names
// an input script that cannot be used.
bool SetUpPlay(engine::Engine& engine, const CommandLine& options, std::vector<std::string>& errors);
// SetUpGame with its faults logged, then SetUpPlay; none (the reasons printed to stderr) when
// the command line names input that cannot be used.
std::optional<GameServices> SetUpHeadlessRun(engine::Engine& engine, const CommandLine& options);
// Physics with the project's gravity and layer collisions.
void InstallPhysicsFromProject(engine::Engine& engine);

}  // namespace game_app
