/*
 * Passes the gathering mode's component types to the given registry, from products, resources and
 * workers to widgets, trigger zones and the stockpile. It is a plain run of calls with no branches
 * or state, and the registry learns of these types here only once the function has run.
 */
#include "modes/gathering/gathering_registration.h"

#include "modes/gathering/mine_buttons_anim_controller.h"
#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/natural_resource_base.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/stockpile.h"
#include "modes/gathering/tools_controller.h"
#include "modes/gathering/ui_info_panel.h"
#include "modes/gathering/ui_product_slot.h"
#include "modes/gathering/ui_trigger_zone_widget.h"
#include "modes/gathering/transform_catalog.h"
#include "modes/gathering/trigger_zone.h"
#include "modes/gathering/worker_behaviour.h"
#include "modes/gathering/worker_task_base.h"
#include "modes/gathering/workers_spawner.h"
#include "modes/gathering/workers_spawner_auto.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterGatheringComponents(engine::ComponentRegistry& registry) {
  registry.Register<NaturalProduct_Base>();
  // Registered in its own right although it derives from NaturalProduct_Base, since coins are told
  // apart by class.
  registry.Register<Product_Coin>();
  registry.Register<NaturalResource_Base>();
  registry.Register<ToolsController>();
  registry.Register<TransformCatalog>();
  registry.Register<WorkerTask_Base>();
  registry.Register<WorkerBehaviour>();
  registry.Register<PlayerAssistDummy>();
  registry.Register<WorkersSpawner>();
  registry.Register<WorkersSpawnerAuto>();
  registry.Register<MineButtonsAnimController>();
  registry.Register<UI_ProductSlot>();
  registry.Register<UI_TriggerZone_Widget>();
  registry.Register<UI_InfoPanel>();
  registry.Register<TriggerZone>();
  // A further component of this mode needs its header above and a line in this list.
  registry.Register<Stockpile>();
}

}  // namespace game
