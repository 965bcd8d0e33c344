#include "modes/gathering/gathering_registration.h"

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/natural_resource_base.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterGatheringComponents(engine::ComponentRegistry& registry) {
  registry.Register<NaturalProduct_Base>();
  registry.Register<Product_Coin>();
  registry.Register<NaturalResource_Base>();
}

}  // namespace game
