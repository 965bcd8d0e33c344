#pragma once

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/tools_controller.h"
#include "modes/gathering/transform_catalog.h"
#include "modes/gathering/worker_task_base.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

namespace game {

class PlayerAssistDummy;

// A worker's cargo and its animation events. The pick-up and put-down clips call the
// `OnAnimation_...` operations at their marked moments; the cargo itself is handed over by a
// worker task.
class WorkerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(WorkerBehaviour, Component)

 public:
  // Designer settings.
  engine::Ref<PlayerAssistDummy> movement_control;
  engine::Ref<engine::AnimationController> animator;
  engine::Ref<ToolsController> toolsController;
  engine::Ref<engine::Collider> physic_collider;
  engine::Ref<TransformCatalog> uniform_controller;

  // Run time.
  engine::Ref<WorkerTask_Base> active_task;
  engine::Ref<NaturalProduct_Base> cargo;  // set by a task; cleared at the put-down moment

  bool IsCargoProcess() const { return cargo_process; }
  // The carrying variants of idle and walk on ("blend_idle" and "blend_walk" 1), or off.
  void SetCargoAnimations();
  void ResetCargoAnimations();
  void SetMovement(bool value);
  // Both do nothing without cargo.
  void PlayAnimation_PickUp();
  void PlayAnimation_PutDown();

  // Clip events.
  void OnAnimation_PickUp_Begin();
  void OnAnimation_PickUp();
  void OnAnimation_PickUp_End();
  void OnAnimation_PutDown_Begin();
  void OnAnimation_PutDown();
  void OnAnimation_PutDown_End();

  void Describe(engine::Schema& s) override;

 private:
  bool cargo_process = false;  // a pick-up or put-down clip is playing

  void PlayAction(int blend_action);
};

}  // namespace game
