/*
 * Switches the listed objects off on each enabling; nothing here switches them on again.
 */
#include "util/disable_on_enable.h"

#include "platform/core/schema.h"

namespace game {

void DisableOnEnable::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("disableOnEnable", disableOnEnable);
}

void DisableOnEnable::OnEnable() {
  // Empty entries are passed over.
  for (const engine::Ref<engine::SceneObject>& o : disableOnEnable)
    if (engine::SceneObject* object = o.Get()) object->SetActive(false);
}

}  // namespace game
