#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace game {

// On the new-unit card: the card's camera, which draws the card's copy of the new unit into the
// card's window, is on exactly while the card shows.
class UI_NewUnitView final : public engine::Component {
  ENGINE_COMPONENT(UI_NewUnitView, Component)

 public:
  engine::Ref<engine::Camera> unitCamera;

  void Describe(engine::Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool on);
};

}  // namespace game
