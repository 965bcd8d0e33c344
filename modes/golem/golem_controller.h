#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/loop/task.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <vector>

namespace game {

class DestroyableBulding;
class Movement;
class Rotator;

// Runs a golem siege: two seconds in, a countdown widget counts `timerSeconds` down with a
// number and a draining bar, then plays its animation. W (or a button calling March) sends the
// golem: it walks, its trail comes on, and a second later it moves for `timerToAttackTower`
// seconds; then it stands back in its starting pose, strikes twice and the towers blow apart.
// A second march runs beside the first and blows the towers again. The level's outcome is the
// scene's own rules.
class GolemController final : public engine::Component {
  ENGINE_COMPONENT(GolemController, Component)

 public:
  // Settings
  int timerSeconds = 5;            // length of the countdown
  float timerToAttackTower = 5;    // seconds the golem moves before it strikes
  // References
  engine::Ref<engine::AnimationController> timerRootAnim;  // on the widget's root, shown and hidden with it
  engine::Ref<engine::Label> timerText;                    // the number
  engine::Ref<engine::Image> timerFillImage;               // the bar, fill 1 = full
  engine::Ref<engine::AnimationController> golemAnim;      // bool "Moving", trigger "attack"
  engine::Ref<Rotator> golemRotator;                       // turns the golem's body about its pivot
  engine::Ref<Movement> golemMover;                        // carries the golem
  std::vector<engine::Ref<DestroyableBulding>> destroyObjects;  // blown in this order
  engine::Ref<engine::SceneObject> trailEffect;            // shown when the golem sets off
  std::vector<engine::Ref<engine::SceneObject>> activateOnFirstHit;

  // Run-time state: the local position of the rotator's object on the first frame.
  engine::vec3 defaultGolemLocalPos{0, 0, 0};

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // What W does, for an on-screen button: starts a march (nothing while this component is off,
  // as the key then does nothing either).
  void March();
  // Blows every tower of `destroyObjects`.
  void DestroyTowers();

 private:
  engine::Task StartCor();
  engine::Task TimerCor();
  engine::Task ActivateGolemCor();
  engine::Task GolemAttackTowerCor();
};

}  // namespace game
