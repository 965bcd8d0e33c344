/*
 * Recomputes the position in each update from StartPos, the target's present position and the
 * progress `t`, then removes the whole object once the flight is over.
 */
#include "units/arc_projectile.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"

#include <algorithm>

namespace game {

void ArcProjectile::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Arc", Arc);
  s.Field("Speed", Speed);
}

void ArcProjectile::OnStart() { StartPos = GetTransform().Position(); }

void ArcProjectile::OnUpdate() {
  // Tested before the step, so the update in which t reaches 1 still places the shot at the end of
  // its line and the next update removes it.
  if (!TrgObj || t >= 1) {
    engine::Destroy(Owner());
    return;
  }
  t += engine::Time::DeltaTime() * Speed;
  const float h = Arc.Evaluate(t);
  const float s = std::clamp(t, 0.0f, 1.0f);
  const engine::vec3 target = TrgObj->GetTransform().Position();
  const engine::vec3 p = StartPos + (target - StartPos) * s + engine::kUp * h;
  engine::Transform& tr = GetTransform();
  // Has to come before SetPosition, because the heading is the step from the old position to the
  // new one.
  tr.SetRotation(engine::LookRotation(p - tr.Position()));
  tr.SetPosition(p);
}

}  // namespace game
