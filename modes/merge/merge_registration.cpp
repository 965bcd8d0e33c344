#include "modes/merge/merge_registration.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/picker_controlls.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterMergeComponents(engine::ComponentRegistry& registry) {
  registry.Register<MergeRoll_LevelManager>();
  registry.Register<PlaceGrid>();
  registry.Register<PlaceSlot>();
  registry.Register<Pickable>();
  registry.Register<UI_NewUnitCanvas>();
  registry.Register<PickerControlls>();
}

}  // namespace game
