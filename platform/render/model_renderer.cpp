#include "platform/render/model_renderer.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

void ModelRenderer::OnCreate() {
  Base::OnCreate();
  BuildParts();
}

void ModelRenderer::BuildParts() {
  parts_.clear();
  const Model* m = model.Get();
  if (!m) return;
  std::vector<Transform*> made(m->nodes.size(), nullptr);
  for (size_t i = 0; i < m->nodes.size(); ++i) {
    const ModelNode& node = m->nodes[i];
    Transform& parent = node.parent < 0 ? GetTransform() : *made[static_cast<size_t>(node.parent)];
    Transform* part = nullptr;
    // A part the scene already lists (to hang things on it, or give it components) is used,
    // and a missing one made; either starts in the node's pose, as the model was drawn.
    for (Transform* child : parent.Children())
      if (!part && child->Owner().Name() == node.name) part = child;
    if (!part) part = &Owner().GetWorld().CreateObject(node.name, &parent).GetTransform();
    part->SetLocalPosition(node.position);
    part->SetLocalRotation(node.rotation);
    part->SetLocalScale(node.scale);
    made[i] = part;
    if (node.mesh >= 0) parts_.push_back({Ref<Transform>(part), node.mesh});
  }
}

}  // namespace engine
