/*
 * Builds the opening run of a window, a fade and a scale change side by side, after putting both
 * at their starting values.
 */
#include "util/popup_animator.h"

#include "platform/core/schema.h"
#include "platform/tween/tween.h"

namespace game {

void PopupAnimator::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("canvasGroup", canvasGroup).Required();
  s.Field("rootTransform", rootTransform).Required();
}

engine::Sequence PopupAnimator::GetSequence() {
  ResetToDefault();
  engine::CanvasGroup& group = *canvasGroup;
  engine::Transform& root = *rootTransform;
  // The callbacks hold a Ref, so a group destroyed during the run reads as 0 and is no longer
  // written.
  engine::Ref<engine::CanvasGroup> fading(group);
  auto alpha = [fading] { return fading ? fading->Alpha() : 0.0f; };
  auto setAlpha = [fading](float a) {
    if (engine::CanvasGroup* g = fading.Get()) g->SetAlpha(a);
  };
  // Join starts the scaling with the fade, so the run lasts 0.3 seconds, not 0.6.
  return NewRun()
      .Append(engine::FloatTween(alpha, setAlpha, 1, kDuration))
      .Join(engine::ScaleTween(root, 1, kDuration));
}

void PopupAnimator::ResetToDefault() {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
  if (engine::Transform* root = rootTransform.Get()) root->SetLocalScale(engine::vec3(kStartScale));
}

}  // namespace game
