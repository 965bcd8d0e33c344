/*
 * Finds what lies under a screen point by listing the hit-taking elements of the screen canvases
 * from back to front and searching that list from its end. ElementAt picks the element, ButtonAt
 * climbs from it to a button, and PressAt clicks that button. Nothing is cached: each query lays
 * the canvases out and collects again.
 */
#include "platform/ui/ui_hit_test.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace engine {
namespace {

bool TakesHits(const SceneObject& o) {
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->Enabled() && g->raycastTarget) return true;
  for (const Button* b : o.GetComponents<Button>())
    if (b->Enabled()) return true;
  return false;
}

// The elements of a canvas that take hits, in draw order (parents before children, siblings
// in order), leaving out inactive subtrees.
void CollectTargets(Transform& t, std::vector<RectTransform*>& out) {
  SceneObject& o = t.Owner();
  // Returning here skips the children too, so an inactive parent hides its whole subtree.
  if (!o.ActiveInHierarchy()) return;
  if (RectTransform* rect = o.GetComponent<RectTransform>(); rect && TakesHits(o)) out.push_back(rect);
  for (Transform* child : t.Children()) CollectTargets(*child, out);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->Enabled() && c->IsRoot() && !c->InWorld()) canvases.push_back(c);
  // The sort must be stable, or canvases with equal sorting orders could swap places between
  // calls.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

RectTransform* ElementAt(World& world, vec2 screenPoint) {
  std::vector<RectTransform*> targets;
  for (Canvas* c : CanvasesInDrawOrder(world)) {
    // Rectangles are tested further down, so the layout has to be current by then.
    c->Layout();
    CollectTargets(c->GetTransform(), targets);
  }
  // Last drawn is topmost. An element whose groups do not block raycasts is passed over, and the
  // search goes on to what lies beneath it.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (GroupsBlockRaycasts((*it)->Owner()) && (*it)->ContainsScreenPoint(screenPoint)) return *it;
  return nullptr;
}

Button* ButtonAt(World& world, vec2 screenPoint) {
  RectTransform* hit = ElementAt(world, screenPoint);
  if (!hit) return nullptr;
  for (const Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
    // The nearest enabled button settles the result: if it is not interactable the press is lost,
    // not handed to a button further up.
    if (Button* b = t->Owner().GetComponent<Button>(); b && b->Enabled()) return b->IsInteractable() ? b : nullptr;
    // Checked after the button, so a button on the root canvas object itself is still found.
    if (const Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->IsRoot()) break;
  }
  return nullptr;
}

bool PressAt(World& world, vec2 screenPoint) {
  Button* b = ButtonAt(world, screenPoint);
  return b && b->Click();
}

}  // namespace engine
