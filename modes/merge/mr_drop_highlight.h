#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class PickerControlls;

// Lights up the cell a held token would land in: `placeLight` over a free cell (or the token's
// own), `mergeLight` over a cell whose token it would merge with, nothing over anything else.
// It follows the drag input's markers, so it tells exactly what the drop will do.
class MR_DropHighlight final : public engine::Component {
  ENGINE_COMPONENT(MR_DropHighlight, Component)

 public:
  engine::Ref<PickerControlls> picker;
  engine::Ref<engine::SceneObject> placeLight;
  engine::Ref<engine::SceneObject> mergeLight;

  void Describe(engine::Schema& s) override;
  void OnLateUpdate() override;
};

}  // namespace game
