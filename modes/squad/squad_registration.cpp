/*
 * Makes the squad battle's component types known to the engine's component registry, one call for
 * each type.
 */
#include "modes/squad/squad_registration.h"

#include "modes/squad/activate_tornado.h"
#include "modes/squad/let_go_unit.h"
#include "modes/squad/rts_level_manager.h"
#include "modes/squad/squad_point.h"
#include "modes/squad/squad_unit_point.h"
#include "modes/squad/tornado_cast.h"
#include "modes/squad/tornado_trigger.h"
#include "modes/squad/transfer_squad_leader.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterSquadComponents(engine::ComponentRegistry& registry) {
  registry.Register<RTS_LevelManager>();
  registry.Register<SquadPoint>();
  registry.Register<SquadUnitPoint>();
  registry.Register<TransferSquadLeader>();
  registry.Register<TornadoCast>();
  registry.Register<TornadoTrigger>();
  registry.Register<ActivateTornado>();
  // LetGoUnit is also added in code, by LetGoUnit::Release, when a slot gives up its unit.
  registry.Register<LetGoUnit>();
}

}  // namespace game
