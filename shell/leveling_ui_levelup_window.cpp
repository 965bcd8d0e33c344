/*
 * Registers the window's layout references and its slot and choice counts with the schema, after
 * the base component's own entries.
 */
#include "shell/leveling_ui_levelup_window.h"

#include "platform/core/schema.h"

namespace game {

void Leveling_UI_LevelupWindow::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("WindowRect", WindowRect);
  s.Field("Displays", Displays);
  s.Field("slots", slots);
  s.Field("chooses", chooses);
  s.Field("WindowHeightForVariants", WindowHeightForVariants);
  s.Field("MultiLevelText", MultiLevelText);
}

}  // namespace game
