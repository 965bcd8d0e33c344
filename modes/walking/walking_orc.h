#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/loop/task.h"
#include "platform/physics/rigidbody.h"

#include <vector>

namespace game {

// The player-driven monster: walks and turns by the axes "Horizontal" and "Vertical" in the
// physics step, attacks on "Fire1" (or "Jump" when idle) with its weapon trails on for one
// second, switches between the character models under its root, keeps the camera at a fixed
// offset, and on "m" plays its death, after which the scene's gameContoller fades out and
// reloads. The root carries the rigid body.
class WalkingOrc final : public engine::Component {
  ENGINE_COMPONENT(WalkingOrc, Component)

 public:
  // Controller of the active model, found by setCharacter.
  engine::Ref<engine::AnimationController> animator;
  // Designer settings.
  float walkspeed = 5;  // units per second at full input
  // Run-time state.
  float horizontal = 0;  // last value of the axis "Horizontal"
  float vertical = 0;    // last value of the axis "Vertical"
  float rotationDegreePerSecond = 1000;  // turning limit; fixed, not a designer setting
  bool isAttacking = false;  // from an attack press until its timer ends
  // Designer settings.
  engine::Ref<engine::SceneObject> gamecam;  // optional; follows the character
  engine::vec2 camPosition{0, 0};  // x: height above the character, y: distance behind it along -z
  // Run-time state.
  bool dead = false;  // set by the death sequence; no input is handled afterwards
  // Designer settings.
  std::vector<engine::Ref<engine::SceneObject>> characters;  // the models, children of the root
  int currentChar = 0;  // index of the active model

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;

  // Steps the model selection by i, wrapping at both ends, and takes the new model's controller.
  void setCharacter(int i);
  // Ends an attack after `lenght` seconds of game time.
  engine::Task stopAttack(float lenght);
  // The death: no more input, the body stops, the scene's controller resets it 1.3 s later.
  engine::Task selfdestruct();
  // Every trail on the root and its active descendants.
  void activateTrails(bool state);

 private:
  engine::Rigidbody* Body();

  bool reportedNoBody_ = false;
};

}  // namespace game
