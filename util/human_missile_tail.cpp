/*
 * Slides a trail's texture along its first axis every frame, driven by the engine clock.
 */
#include "util/human_missile_tail.h"

#include "platform/core/schema.h"
#include "platform/loop/clock.h"

namespace game {

void humanMissileTail::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("tail", tail).Required();
  s.Field("scrollSpeed", scrollSpeed);
}

void humanMissileTail::OnUpdate() {
  const float t = static_cast<float>(engine::Time::TimeSinceStart());
  // Computed from total time, not accumulated: at 0.5, three seconds give 1.5.
  tail->GetMaterial().SetMainTextureOffset({t * scrollSpeed, 0});
}

}  // namespace game
