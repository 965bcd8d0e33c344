#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace game::Extensions {

// Detaches every child, from the last to the first, keeping its world pose, and destroys it:
// the transform has no children right after the call, the objects go at the end of the frame.
void ClearChildren(engine::Transform& transform);

// Sets the layer on every direct child's object in child order, and with
// `recursiveChangeChildren` on their children to any depth. The transform's own object keeps
// its layer. A layer name the project does not have is logged and changes nothing.
void SetLayer(engine::Transform& transform, std::string_view layerName, bool recursiveChangeChildren);
void SetLayer(engine::Transform& transform, int layer, bool recursiveChangeChildren);

}  // namespace game::Extensions
