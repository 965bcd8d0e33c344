#include "levels/levels_registration.h"

#include "levels/after_calls.h"
#include "levels/after_seconds.h"
#include "levels/arena_battle.h"
#include "levels/leave_field_zone.h"
#include "levels/time_left_label.h"
#include "levels/when_all_dead.h"
#include "levels/when_all_inactive.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterLevelsComponents(engine::ComponentRegistry& registry) {
  registry.Register<ArenaBattle>();
  registry.Register<WhenAllDead>();
  registry.Register<AfterSeconds>();
  registry.Register<WhenAllInactive>();
  registry.Register<AfterCalls>();
  registry.Register<LeaveFieldZone>();
  registry.Register<TimeLeftLabel>();
}

}  // namespace game
