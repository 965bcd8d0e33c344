/*
 * Answers what the canvas groups on and above an element say about it. The three queries share one
 * upward walk and differ in how they combine: alphas multiply, while the two flags need every
 * visited group to agree. With no group the answers are 1 and true.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// Visits the enabled groups from the object up, until one that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    // The whole object is visited before stopping, so groups beside an ignoring one still count; a
    // disabled group neither counts nor stops the walk.
    for (const CanvasGroup* g : t->Owner().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      visit(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("alpha", alpha_);
  s.Field("interactable", interactable);
  s.Field("blocksRaycasts", blocksRaycasts);
  s.Field("ignoreParentGroups", ignoreParentGroups);
  s.Method("SetAlpha", &CanvasGroup::SetAlpha);
}

float GroupAlpha(const SceneObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
  return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

bool GroupsBlockRaycasts(const SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
