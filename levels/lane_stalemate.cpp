/*
 * During an attack, checks each frame whether any lane still holds fighters of both sides, and if
 * enemies remain but no lane does, stops and disables the player's fighting units.
 */
#include "levels/lane_stalemate.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "units/unit.h"

#include <set>

namespace game {
namespace {

// The manager's own test of a unit still in the fight.
bool Fighting(const engine::Ref<Unit>& unit) { return unit && unit->Enabled() && unit->Health > 0; }

}  // namespace

void LaneStalemate::Describe(engine::Schema& s) { Base::Describe(s); }

bool LaneStalemate::Stalled(const MergeRoll_LevelManager& manager) {
  std::set<int> enemyLanes;
  for (const engine::Ref<Unit>& enemy : manager.Enemies)
    if (Fighting(enemy)) enemyLanes.insert(enemy->CurrentLane);
  if (enemyLanes.empty()) return false;
  // Enemies in lanes 0 and 2 with player units only in lane 1 is a stall; one player unit in lane
  // 2 prevents it.
  for (const engine::Ref<Unit>& unit : manager.PlayerUnits)
    if (Fighting(unit) && enemyLanes.count(unit->CurrentLane)) return false;
  return true;
}

void LaneStalemate::OnUpdate() {
  MergeRoll_LevelManager* manager = MergeRoll_LevelManager::Instance();
  if (!manager || !manager->attack || !Stalled(*manager)) return;
  for (const engine::Ref<Unit>& unit : manager->PlayerUnits) {
    if (!Fighting(unit)) continue;
    if (unit->NMA) unit->Stop();
    // A disabled unit fails Fighting, so later frames skip it.
    unit->SetEnabled(false);
  }
}

}  // namespace game
