#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "platform/ui/image.h"

namespace game {

// The walking-monster scene's fades: in from black on the first frame, out to black and a
// reload of the scene on resetLevel. Sits on the object tagged "GameController".
class gameContoller final : public engine::Component {
  ENGINE_COMPONENT(gameContoller, Component)

 public:
  // Designer settings.
  engine::Ref<engine::Image> darkness;  // full-screen black image; let clicks through it

  void Describe(engine::Schema& s) override;
  void OnStart() override;

  // Fades to black and reloads the scene half a second later.
  void resetLevel();
  engine::Task reload();
};

}  // namespace game
