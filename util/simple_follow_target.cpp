/*
 * Carries an object along with a target by adding a stored world offset each frame.
 */
#include "util/simple_follow_target.h"

#include "platform/core/schema.h"

namespace game {

void SimpleFollowTarget::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("target", target).Required();
}

void SimpleFollowTarget::OnCreate() {
  // The target must exist by now: it is read here without a check.
  offset = GetTransform().Position() - target->Position();
  GetTransform().SetParent(nullptr, true);
}

void SimpleFollowTarget::OnLateUpdate() {
  if (engine::Transform* followed = target.Get()) GetTransform().SetPosition(followed->Position() + offset);
}

}  // namespace game
