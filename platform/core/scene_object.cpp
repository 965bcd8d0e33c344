/*
 * Builds an object's path from its ancestors, hands activation to the world, and takes components
 * into ownership.
 */
#include "platform/core/scene_object.h"

#include "platform/core/scene.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::Describe(Schema& s) {
  s.Method("SetActive", &SceneObject::SetActive);
}

void SceneObject::SetLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) layer_ = layer;
}

void SceneObject::SetActive(bool active) { world_->SetActiveSelf(*this, active); }

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_->Parent(); t; t = t->Parent())
    path = t->Owner().Name() + "/" + path;
  return path;
}

bool SceneObject::IsTemplate() const { return scene_->IsTemplates(); }

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.triggerHooks_ = c.TriggerHooks();
  c.frameHooks_ = c.FrameHooks();
  // The masks are cached and merged before OnAttached, so the world already finds them up to date;
  // the new epoch tells holders of copied masks to read them again.
  triggerHooks_ |= c.triggerHooks_;
  ++hooksEpoch_;
  // The reference c stays valid, since only ownership of the heap object moves.
  components_.push_back(std::move(component));
  world_->OnAttached(c);
  return c;
}

}  // namespace engine
