#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"
#include "platform/render/material.h"

#include <memory>

namespace engine {

// What every drawn component has: its material and whether it casts shadows. The window
// draws from these; nothing here draws.
class Renderer : public Component {
  ENGINE_OBJECT(Renderer, Component)

 public:
  Ref<Material> sharedMaterial;
  bool castShadows = true;

  void Describe(Schema& s) override;
  void OnCreate() override;

  // The renderer's own material: on first use (and whenever the shared material has since been
  // replaced) a copy of the shared one, which then becomes the shared material. Changing it
  // changes this renderer only. Freed with the renderer.
  Material& GetMaterial();
  // Puts a material on the renderer without copying it.
  void SetMaterial(Material* material) { sharedMaterial.Reset(material); }
  bool HasOwnMaterial() const { return own_ && sharedMaterial.Get() == own_.get(); }

 private:
  void MakeOwnCopyOf(const Material* source);

  std::unique_ptr<Material> own_;
};

}  // namespace engine
