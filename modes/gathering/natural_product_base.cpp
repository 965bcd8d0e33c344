#include "modes/gathering/natural_product_base.h"

#include "platform/app/log.h"
#include "platform/core/field_codecs.h"

namespace game {

void NaturalProduct_Base::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("id", id).Required();
  s.Field("icon", icon);
}

void NaturalProduct_Base::GotoPlayer() { engine::Log::Error("Goto Player - no player"); }

}  // namespace game
