/*
 * Enters the shell's component types in the registry it is given, with one Register call per type
 * and no other state touched. Nothing is read back, so the caller needs only a live registry. A
 * component class added to the shell needs its own line here as well as its include; declaring the
 * class does not add it.
 */
#include "shell/shell_registration.h"

#include "shell/flying_coins_canvas.h"
#include "shell/game_manager.h"
#include "shell/level_manager.h"
#include "shell/leveling_ui_levelup_window.h"
#include "shell/loader_controls.h"
#include "shell/privacy_policy.h"
#include "shell/scenes_loader.h"
#include "shell/take_money_on_click.h"
#include "shell/ui_level_coins_counter.h"
#include "shell/ui_level_item_display.h"
#include "shell/ui_level_manager.h"
#include "shell/ui_money_counter.h"
#include "shell/ui_popup_label.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>();
  registry.Register<ScenesLoader>();
  registry.Register<PrivacyPolicy>();
  registry.Register<LoaderControls>();
  registry.Register<LevelManager>();
  registry.Register<UI_LevelManager>();
  registry.Register<UI_PopupLabel>();
  registry.Register<UI_MoneyCounter>();
  registry.Register<UI_LevelCoinsCounter>();
  registry.Register<FlyingCoinsCanvas>();
  registry.Register<TakeMoneyOnClick>();
  registry.Register<Leveling_UI_LevelupWindow>();
  registry.Register<UI_LevelItemDisplay>();
}

}  // namespace game
