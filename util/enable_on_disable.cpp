#include "util/enable_on_disable.h"

#include "platform/core/schema.h"

namespace game {

void EnableOnDisable::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("objects", objects);
}

void EnableOnDisable::OnDisable() {
  // A destruction (a scene unload above all) is no switch-off: waking objects that are about to
  // go would run their hooks for nothing. Entries already gone are passed over.
  if (Owner().IsBeingDestroyed()) return;
  for (const engine::Ref<engine::SceneObject>& o : objects)
    if (engine::SceneObject* object = o.Get(); object && !object->IsBeingDestroyed()) object->SetActive(true);
}

}  // namespace game
