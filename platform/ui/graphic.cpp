/*
 * Runs a linear alpha fade across updates and multiplies it with the colour's and the groups'
 * alpha when asked.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "platform/ui/canvas_group.h"

#include <algorithm>

namespace engine {

void Graphic::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("color", color);
  s.Field("raycastTarget", raycastTarget);
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
  // Starts from the current value, so a fade begun midway through another does not jump.
  fadeFrom_ = fadeAlpha_;
  fadeTo_ = std::clamp(alpha, 0.0f, 1.0f);
  fadeSeconds_ = std::max(seconds, 0.0f);
  fadeElapsed_ = 0;
  fadeRealTime_ = ignoreTimeScale;
  // OnUpdate skips fades without a duration, so the end value is set here.
  if (fadeSeconds_ == 0) fadeAlpha_ = fadeTo_;
}

void Graphic::OnUpdate() {
  if (fadeAlpha_ == fadeTo_ || fadeSeconds_ <= 0) return;
  fadeElapsed_ += fadeRealTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  const float t = std::min(1.0f, fadeElapsed_ / fadeSeconds_);
  fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
}

float Graphic::DrawnAlpha() const { return color.w * fadeAlpha_ * GroupAlpha(Owner()); }

}  // namespace engine
