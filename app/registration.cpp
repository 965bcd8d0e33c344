#include "app/registration.h"

namespace game_app {

// One call per source folder that defines components (RegisterPhysicsComponents(registry),
// RegisterUnitsComponents(registry), ...), each folder's own explicit list: static
// initialisers would be dropped from the static libraries. No folder defines components yet.
void RegisterAllComponents(engine::ComponentRegistry&) {}

}  // namespace game_app
