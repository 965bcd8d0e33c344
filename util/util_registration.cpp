#include "util/util_registration.h"

#include "util/camera_effects.h"
#include "util/effects_activation.h"
#include "util/pooler.h"
#include "util/pooling_object.h"

namespace game {

void RegisterUtilComponents(engine::ComponentRegistry& registry) {
  registry.Register<CameraEffects>();
  registry.Register<EffectsActivation>();
  registry.Register<Pooler>();
  registry.Register<PoolingObject>();
}

}  // namespace game
