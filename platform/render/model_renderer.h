#pragma once

#include "platform/core/ref.h"
#include "platform/render/model.h"
#include "platform/render/renderer.h"

#include <vector>

namespace engine {

class Transform;

// Shows a model on its object. Each named node of the model is a child object of the same name
// ("Body/ArmL"), found or else made when the renderer is created, so that animation tracks and
// code move the parts by path; each part starts in its node's pose. The shared material,
// when set, tints every mesh (its "_Color" times the vertex colours).
class ModelRenderer final : public Renderer {
  ENGINE_COMPONENT(ModelRenderer, Renderer)

 public:
  Ref<Model> model;

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("model", model).Required();
  }
  void OnCreate() override;

  // A part that shows one of the model's meshes.
  struct Part {
    Ref<Transform> transform;
    int mesh = -1;
  };
  const std::vector<Part>& Parts() const { return parts_; }
  // Finds or makes the part objects of the model's nodes; done once on create.
  void BuildParts();

 private:
  std::vector<Part> parts_;
};

}  // namespace engine
