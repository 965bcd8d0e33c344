/*
 * Uses the lifetime field itself as the countdown, so its value shrinks every update and raising
 * it meanwhile prolongs the object's life.
 */
#include "util/destroy_by_time.h"

#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"

namespace game {

void DestroyByTime::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("lifetime", lifetime);
}

void DestroyByTime::OnUpdate() {
  lifetime -= engine::Time::DeltaTime();
  if (engine::CountdownDone(lifetime)) engine::Destroy(Owner());
}

}  // namespace game
