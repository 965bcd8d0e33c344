/*
 * Polls a list of objects each frame and invokes the callbacks once, on the first update that
 * finds none of them active.
 */
#include "levels/when_all_inactive.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

namespace game {

void WhenAllInactive::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("objects", objects);
  s.Field("onAllInactive", onAllInactive);
}

void WhenAllInactive::OnUpdate() {
  if (fired || objects.empty()) return;
  for (const engine::Ref<engine::SceneObject>& object : objects)
    if (object && object->ActiveInHierarchy()) return;
  // Set first, so a failing callback does not repeat.
  fired = true;
  onAllInactive.Invoke();
}

}  // namespace game
