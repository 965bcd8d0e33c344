#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"

#include <algorithm>

namespace engine {

class SceneObject;

// Fades, locks or lets clicks through a whole interface subtree: the alphas of the groups on an
// element and its ancestors multiply, and any of them can switch interaction or hits off.
class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup, Component)

 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // groups above this one have no say below it

  void Describe(Schema& s) override;

  // [Limits: 0 <= alpha <= 1]; values outside are held at the nearer end.
  float Alpha() const { return std::clamp(alpha_, 0.0f, 1.0f); }
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

 private:
  float alpha_ = 1;
};

// The product of the alphas of the enabled groups on the object and its ancestors.
float GroupAlpha(const SceneObject& object);
// False when an enabled group on the object or an ancestor is not interactable.
bool GroupsAllowInteraction(const SceneObject& object);
// False when an enabled group on the object or an ancestor lets hits through.
bool GroupsBlockRaycasts(const SceneObject& object);

}  // namespace engine
