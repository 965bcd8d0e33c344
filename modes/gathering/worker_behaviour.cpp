/*
 * Carries a worker through picking up and putting down its cargo. A Play call raises cargo_process
 * and starts the action; the OnAnimation steps then attach or release the cargo, and the End step
 * lowers the flag. The pick-up also chooses the tool the cargo will hang from. Without cargo the
 * Play calls and the middle steps do nothing.
 */
#include "modes/gathering/worker_behaviour.h"

#include "modes/gathering/player_assist_dummy.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

namespace game {

void WorkerBehaviour::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("movement_control", movement_control);
  s.Field("animator", animator).Required();
  s.Field("toolsController", toolsController).Required();
  s.Field("physic_collider", physic_collider);
  s.Field("uniform_controller", uniform_controller).Required();  // the gatherer dresses the worker from it
  s.Method("SetCargoAnimations", &WorkerBehaviour::SetCargoAnimations);
  s.Method("ResetCargoAnimations", &WorkerBehaviour::ResetCargoAnimations);
  s.Method("SetMovement", &WorkerBehaviour::SetMovement);
  s.Method("PlayAnimation_PickUp", &WorkerBehaviour::PlayAnimation_PickUp);
  s.Method("PlayAnimation_PutDown", &WorkerBehaviour::PlayAnimation_PutDown);
  s.Method("OnAnimation_PickUp_Begin", &WorkerBehaviour::OnAnimation_PickUp_Begin);
  s.Method("OnAnimation_PickUp", &WorkerBehaviour::OnAnimation_PickUp);
  s.Method("OnAnimation_PickUp_End", &WorkerBehaviour::OnAnimation_PickUp_End);
  s.Method("OnAnimation_PutDown_Begin", &WorkerBehaviour::OnAnimation_PutDown_Begin);
  s.Method("OnAnimation_PutDown", &WorkerBehaviour::OnAnimation_PutDown);
  s.Method("OnAnimation_PutDown_End", &WorkerBehaviour::OnAnimation_PutDown_End);
}

void WorkerBehaviour::SetCargoAnimations() {
  animator->SetFloat("blend_idle", 1);
  animator->SetFloat("blend_walk", 1);
}

void WorkerBehaviour::ResetCargoAnimations() {
  animator->SetFloat("blend_idle", 0);
  animator->SetFloat("blend_walk", 0);
}

void WorkerBehaviour::SetMovement(bool value) {
  // Drops an action still waiting to start, so it cannot cut in after the movement change.
  animator->ResetTrigger("action");
  animator->SetBool("movement", value);
}

void WorkerBehaviour::PlayAction(int blend_action) {
  animator->SetBool("movement", false);
  // An end left over from an earlier action could otherwise finish this one at once.
  animator->ResetTrigger("action_end");
  animator->SetFloat("blend_action", static_cast<float>(blend_action));
  animator->SetTrigger("action");
}

void WorkerBehaviour::PlayAnimation_PickUp() {
  if (!cargo) return;
  cargo_process = true;
  SetCargoAnimations();
  PlayAction(toolsController->ActivateTool(cargo->ID()));
}

void WorkerBehaviour::PlayAnimation_PutDown() {
  if (!cargo) return;
  cargo_process = true;
  // Only looks a number up: the tool chosen at pick-up is not replaced by the put-down.
  PlayAction(ProductID_Tool_Extension::AdditionalAnimationNumber(toolsController->tools, cargo->ID()));
  ResetCargoAnimations();
}

void WorkerBehaviour::OnAnimation_PickUp_Begin() { cargo_process = true; }

void WorkerBehaviour::OnAnimation_PickUp() {
  if (!cargo) return;
  engine::Transform& carried = cargo->GetTransform();
  // The parent is the tool current at this moment, normally the one PlayAnimation_PickUp chose, or
  // the default if none was; zeroing the local position and rotation then seats the cargo exactly
  // on it.
  carried.SetParent(toolsController->ToolTransform(), true);
  carried.SetLocalPosition({0, 0, 0});
  carried.SetLocalRotation(engine::Identity());
  SetCargoAnimations();
}

void WorkerBehaviour::OnAnimation_PickUp_End() {
  cargo_process = false;
  animator->SetTrigger("action_end");
}

void WorkerBehaviour::OnAnimation_PutDown_Begin() { cargo_process = true; }

void WorkerBehaviour::OnAnimation_PutDown() {
  if (!cargo) return;
  // Runs while cargo is still set; after the reset the worker no longer refers to what it put
  // down.
  if (active_task) active_task->OnPutDown(*this);
  cargo.Reset();
  ResetCargoAnimations();
}

void WorkerBehaviour::OnAnimation_PutDown_End() { cargo_process = false; }

}  // namespace game
