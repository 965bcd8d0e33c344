#include "util/floating_text.h"

#include "platform/app/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/ui/label.h"
#include "util/float_to_int.h"

#include <string>

namespace game {

void FloatingText::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("speed", speed);
  s.Field("fadeOutTime", fadeOutTime);
}

void FloatingText::Init(engine::vec3 startPosition, float v) {
  GetTransform().SetPosition(startPosition);
  canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
  auto* label = GetComponent<engine::Label>();
  if (!label) throw engine::MissingReference("FloatingText needs a Label on its own object to show the number");
  label->SetText(std::to_string(RoundHalfToEven(v)));
  // Two draws in this order, so a seeded run drifts the same way every time.
  const float a = engine::Random::Range(-0.5f, 0.5f);
  const float b = engine::Random::Range(-0.5f, 0.5f);
  moveDirection = glm::normalize(engine::vec3(a, 1, b));
}

void FloatingText::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  GetTransform().SetPosition(GetTransform().Position() + moveDirection * speed * dt);
  timer += dt;
  const float alpha = (fadeOutTime - timer) / fadeOutTime;
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
  // Gone once the fade's time has run out (alpha 0), the same rule as every countdown.
  if (engine::CountdownDone(fadeOutTime - timer)) engine::Destroy(Owner());
}

}  // namespace game
