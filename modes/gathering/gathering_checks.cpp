#include "modes/gathering/gathering_checks.h"

#include "modes/gathering/player_assist_dummy.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {
namespace {

void CheckWorkers(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  for (const PlayerAssistDummy* worker : root.GetComponentsInChildren<PlayerAssistDummy>(true)) {
    const engine::NavAgent* agent = worker->agent.Get();
    if (!agent || agent->stoppingDistance > 0) continue;
    faults.push_back(fmt::format(
        "{}: object '{}': PlayerAssistDummy: its agent's stoppingDistance is {}, so the worker never arrives "
        "anywhere; give the agent a positive stopping distance",
        file, worker->Owner().Path(), agent->stoppingDistance));
  }
}

}  // namespace

void AddGatheringChecks(engine::SceneManager& scenes) { scenes.AddContentCheck(CheckWorkers); }

}  // namespace game
