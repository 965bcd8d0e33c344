#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

class Unit;

// The hero's tornado spell. Once learned it cools down, then whirls the hero for `Length`
// seconds as soon as the hero has a target, while the tornado object hurts the enemies inside;
// its widget shows the cooldown as whole seconds and as a fill.
class TornadoCast final : public engine::Component {
  ENGINE_COMPONENT(TornadoCast, Component)

 public:
  // Designer data.
  engine::Ref<Unit> Hero;
  float Interval = 0;  // seconds of cooldown after each cast; must be positive
  float Length = 0;    // seconds a cast lasts
  engine::Ref<engine::SceneObject> TornadoObject;  // carries the TornadoTrigger
  engine::Ref<engine::SceneObject> TornadoWidget;  // shown while learned and the hero lives
  engine::Ref<engine::Label> CDText;
  engine::Ref<engine::Image> CDFillImg;
  engine::Ref<engine::SceneObject> SpinObject;  // turned about its own up axis during a cast
  float SpinSpeed = 360;                        // degrees a second

  // Run-time state.
  float _cd = 0;  // cooldown left
  bool active = false;
  float _lng = 0;  // cast time left

  float CurrentCDProgress() const;  // empty when the interval is 0

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowCooldown();
  void StartCast(Unit& hero);
  void EndCast(Unit& hero);
  void SetTornadoShown(bool shown);
};

}  // namespace game
