/*
 * Publishes the slot's icon and count label to the schema, both as required.
 */
#include "modes/gathering/ui_product_slot.h"

#include "platform/core/field_codecs.h"

namespace game {

void UI_ProductSlot::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("icon", icon).Required();
  s.Field("label_tmp", label_tmp).Required();
}

}  // namespace game
