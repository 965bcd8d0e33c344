/*
 * Hands the siege's component types to the registry it is given; a new component of this mode
 * needs its include and its own line here.
 */
#include "modes/golem/golem_registration.h"

#include "modes/golem/call_golem.h"
#include "modes/golem/destroyable_bulding.h"
#include "modes/golem/golem_controller.h"
#include "modes/golem/movement.h"
#include "modes/golem/rotator.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterGolemComponents(engine::ComponentRegistry& registry) {
  registry.Register<GolemController>();
  registry.Register<DestroyableBulding>();
  registry.Register<Movement>();
  registry.Register<Rotator>();
  registry.Register<CallGolem>();
}

}  // namespace game
