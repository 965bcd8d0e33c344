/*
 * Passes the level rule component types to the given registry, one call per type, and keeps no
 * state of its own.
 */
#include "levels/levels_registration.h"

#include "levels/after_calls.h"
#include "levels/after_seconds.h"
#include "levels/arena_battle.h"
#include "levels/attack_limit.h"
#include "levels/coin_target.h"
#include "levels/far_end_zone.h"
#include "levels/lane_stalemate.h"
#include "levels/team_cheer.h"
#include "levels/time_left_label.h"
#include "levels/when_all_dead.h"
#include "levels/when_all_inactive.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterLevelsComponents(engine::ComponentRegistry& registry) {
  // The type is the only thing passed, as a template argument, so each class needs its header
  // included above; a new rule registered here needs both its include and its line.
  registry.Register<ArenaBattle>();
  registry.Register<WhenAllDead>();
  registry.Register<AfterSeconds>();
  registry.Register<WhenAllInactive>();
  registry.Register<AfterCalls>();
  registry.Register<FarEndZone>();
  registry.Register<LaneStalemate>();
  registry.Register<AttackLimit>();
  registry.Register<TeamCheer>();
  registry.Register<TimeLeftLabel>();
  registry.Register<CoinTarget>();
}

}  // namespace game
