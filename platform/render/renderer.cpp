#include "platform/render/renderer.h"

namespace engine {

void Renderer::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("sharedMaterial", sharedMaterial);
  s.Field("castShadows", castShadows);
}

void Renderer::OnCreate() {
  // A copy of a renderer that had its own material would share the original's, and lose it
  // with the original; it takes a copy of its own instead.
  const Material* shared = sharedMaterial.Get();
  if (shared && shared->OwnerRenderer() && shared->OwnerRenderer() != this) MakeOwnCopyOf(shared);
}

Material& Renderer::GetMaterial() {
  if (!HasOwnMaterial()) MakeOwnCopyOf(sharedMaterial.Get());
  return *own_;
}

void Renderer::MakeOwnCopyOf(const Material* source) {
  if (source) {
    own_ = source->Copy();
  } else {
    own_ = std::make_unique<Material>();
    own_->SetName("Default (Instance)");
  }
  own_->SetOwnerRenderer(this);
  sharedMaterial.Reset(own_.get());
}

}  // namespace engine
