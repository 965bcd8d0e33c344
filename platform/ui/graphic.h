#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

namespace engine {

// What images and labels share: a colour, whether the element stops clicks, and a fade of its
// alpha over time.
class Graphic : public Component {
  ENGINE_OBJECT(Graphic, Component)

 public:
  vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;  // hides what lies under it from clicks

  void Describe(Schema& s) override;
  void OnUpdate() override;

  // Fades the drawn alpha (apart from the colour's own) to `alpha` over `seconds`, in scaled
  // time unless `ignoreTimeScale`; a duration of 0 sets it at once.
  void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
  float FadeAlpha() const { return fadeAlpha_; }
  // The alpha it is drawn with: the colour's, the fade's and the canvas groups' above it.
  float DrawnAlpha() const;

 private:
  float fadeAlpha_ = 1;
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  float fadeSeconds_ = 0;
  float fadeElapsed_ = 0;
  bool fadeRealTime_ = false;
};

}  // namespace engine
