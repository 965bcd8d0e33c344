/*
 * Empties a transform of its children or moves them to another layer, with the named SetLayer
 * resolving its name and passing the number on.
 */
#include "util/extensions_hierarchy.h"

#include "platform/app/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game::Extensions {

void ClearChildren(engine::Transform& transform) {
  // Detaching shortens the child list, so counting down keeps the remaining indexes valid: three
  // children are visited as 2, 1, 0.
  for (int i = transform.ChildCount() - 1; i >= 0; --i) {
    engine::Transform& child = transform.Child(i);
    child.SetParent(nullptr, true);
    engine::Destroy(child.Owner());
  }
}

void SetLayer(engine::Transform& transform, std::string_view layerName, bool recursiveChangeChildren) {
  const int layer = transform.Owner().GetWorld().Layers().NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Error("SetLayer on '{}': the project has no layer named '{}'; add it to project.json",
                       transform.Owner().Path(), layerName);
    return;
  }
  SetLayer(transform, layer, recursiveChangeChildren);
}

void SetLayer(engine::Transform& transform, int layer, bool recursiveChangeChildren) {
  for (engine::Transform* child : transform.Children()) {
    child->Owner().SetLayer(layer);
    // The child's own layer is set just above because the recursive call touches only what lies
    // below it.
    if (recursiveChangeChildren) SetLayer(*child, layer, true);
  }
}

}  // namespace game::Extensions
