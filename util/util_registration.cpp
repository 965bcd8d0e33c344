#include "util/util_registration.h"

#include "util/pooler.h"
#include "util/pooling_object.h"

namespace game {

void RegisterUtilComponents(engine::ComponentRegistry& registry) {
  registry.Register<Pooler>();
  registry.Register<PoolingObject>();
}

}  // namespace game
