/*
 * Adds the merge mode's component types to the registry passed in, one call per type, and keeps no
 * state of its own. The type is given as a template argument, so the header that declares it has
 * to be included above. Adding a component to the mode therefore takes two edits here, an include
 * and a Register line; removing one takes the same two.
 */
#include "modes/merge/merge_registration.h"

#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/mr_bomb_collider.h"
#include "modes/merge/mr_bomb_on_death.h"
#include "modes/merge/mr_camera.h"
#include "modes/merge/mr_drop_highlight.h"
#include "modes/merge/mr_merge_feedback.h"
#include "modes/merge/mr_enable_unit_nma_on_trigger.h"
#include "modes/merge/mr_fly_on_death.h"
#include "modes/merge/mr_merge_hint.h"
#include "modes/merge/mr_take_damage_on_attack.h"
#include "modes/merge/pickable.h"
#include "modes/merge/picker_controlls.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_level_title.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "modes/merge/ui_new_unit_view.h"
#include "platform/scene/component_registry.h"

namespace game {

void RegisterMergeComponents(engine::ComponentRegistry& registry) {
  registry.Register<MergeRoll_LevelManager>();
  registry.Register<PlaceGrid>();
  registry.Register<PlaceSlot>();
  registry.Register<Pickable>();
  registry.Register<UI_NewUnitCanvas>();
  registry.Register<UI_LevelTitle>();
  registry.Register<UI_NewUnitView>();
  registry.Register<PickerControlls>();
  registry.Register<MR_Camera>();
  registry.Register<MR_DropHighlight>();
  registry.Register<MR_MergeFeedback>();
  registry.Register<MR_BombCollider>();
  registry.Register<MR_BombOnDeath>();
  registry.Register<MR_EnableUnitNMAOnTrigger>();
  registry.Register<MR_FlyOnDeath>();
  registry.Register<MR_MergeHint>();
  registry.Register<MR_TakeDamageOnAttack>();
}

}  // namespace game
