/*
 * Binds the widgets of one level-up item to their field names and holds no other logic. No field
 * is marked Required here, unlike the labels of the coin counters.
 */
#include "shell/ui_level_item_display.h"

#include "platform/core/schema.h"

namespace game {

void UI_LevelItemDisplay::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Icon", Icon);
  s.Field("ItemName", ItemName);
  s.Field("ItemDesc", ItemDesc);
  s.Field("ItemLevelGroup", ItemLevelGroup);
  s.Field("ItemLvl", ItemLvl);
  s.Field("AllLevelNotches", AllLevelNotches);
  s.Field("LeveledNotches", LeveledNotches);
  s.Field("FirstLevelAnimator", FirstLevelAnimator);
  s.Field("FirstLevelObject", FirstLevelObject);
}

}  // namespace game
