#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace game {

class Pickable;

// The card that presents a token class the first time a merge makes it.
class UI_NewUnitCanvas final : public engine::Component {
  ENGINE_COMPONENT(UI_NewUnitCanvas, Component)

 public:
  engine::Ref<engine::Label> levelTmp;
  engine::Ref<engine::Transform> newUnitSpawnPoint;

  void Describe(engine::Schema& s) override;
  void ShowUnit(Pickable& newPickable);
  void ClickOnGet();
};

}  // namespace game
