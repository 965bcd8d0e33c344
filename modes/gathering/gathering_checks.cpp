/*
 * Searches a scene's object tree for gathering settings that cannot work and describes each one in
 * a list of faults. AddGatheringChecks hands the three checks to the scene manager. They only read
 * the scene and append to the list, so none depends on another having run.
 */
#include "modes/gathering/gathering_checks.h"

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/trigger_zone.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game {
namespace {

void CheckWorkers(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  // The true argument takes in inactive workers, so those switched on later are checked as well.
  for (const PlayerAssistDummy* worker : root.GetComponentsInChildren<PlayerAssistDummy>(true)) {
    const engine::NavAgent* agent = worker->agent.Get();
    // A worker with no agent is passed over here, not reported.
    if (!agent || agent->stoppingDistance > 0) continue;
    faults.push_back(fmt::format(
        "{}: object '{}': PlayerAssistDummy: its agent's stoppingDistance is {}, so the worker never arrives "
        "anywhere; give the agent a positive stopping distance",
        file, worker->Owner().Path(), agent->stoppingDistance));
  }
}

void CheckProducts(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  for (const NaturalProduct_Base* product : root.GetComponentsInChildren<NaturalProduct_Base>(true)) {
    if (product->speed > 0) continue;
    faults.push_back(fmt::format(
        "{}: object '{}': {}: its speed is {}, so its flights would end where they start; give it a positive speed",
        file, product->Owner().Path(), product->TypeName(), product->speed));
  }
}

// A stage counts each delivery on the first need of its id, so a second need of the same id
// never fills and the stage could never be built.
void CheckZones(const engine::SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  for (const TriggerZone* zone : root.GetComponentsInChildren<TriggerZone>(true)) {
    for (size_t s = 0; s < zone->stages.size(); ++s) {
      const auto& needs = zone->stages[s].target_products;
      for (size_t i = 0; i < needs.size(); ++i) {
        // An entry without a product has no id to compare, so it is skipped here and as an earlier
        // match below.
        if (!needs[i].product) continue;
        // Looks back for an earlier entry with the same id: for wood, stone, wood, entry 2 matches
        // entry 0.
        for (size_t first = 0; first < i; ++first) {
          if (!needs[first].product || needs[first].product->ID() != needs[i].product->ID()) continue;
          faults.push_back(fmt::format(
              "{}: object '{}': TriggerZone: stages[{}].target_products names '{}' twice (entries {} and {}); "
              "deliveries only count on the first, so the stage is never built; merge them into one entry",
              file, zone->Owner().Path(), s, needs[i].product->ID(), first, i));
          // One fault per repeated entry is enough: three entries of wood report 0 and 1, then 0
          // and 2, but not 1 and 2.
          break;
        }
      }
    }
  }
}

}  // namespace

void AddGatheringChecks(engine::SceneManager& scenes) {
  scenes.AddContentCheck(CheckWorkers);
  scenes.AddContentCheck(CheckProducts);
  scenes.AddContentCheck(CheckZones);
}

}  // namespace game
