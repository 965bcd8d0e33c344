#pragma once

#include "modes/gathering/string_transform.h"
#include "platform/core/component.h"

#include <vector>

namespace game {

// A character's named sets of scene objects, such as its uniforms; one set is shown at a time
// through String_Transform_Extension.
class TransformCatalog final : public engine::Component {
  ENGINE_COMPONENT(TransformCatalog, Component)

 public:
  std::vector<String_Transform> catalog;

  void Describe(engine::Schema& s) override;
};

}  // namespace game
