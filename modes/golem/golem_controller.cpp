/*
 * Runs two separate chains of coroutines. StartCor leads into TimerCor, which drives the countdown
 * widget; ActivateGolemCor leads into GolemAttackTowerCor, which ends in DestroyTowers. The
 * countdown does not launch the march, which waits for the key or the button. The chains share the
 * widget's root object and the body position that StartCor records and the attack restores.
 */
#include "modes/golem/golem_controller.h"

#include "modes/golem/destroyable_bulding.h"
#include "modes/golem/movement.h"
#include "modes/golem/rotator.h"
#include "platform/core/field_codecs.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "util/extensions_text.h"

namespace game {

void GolemController::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("timerSeconds", timerSeconds);
  s.Field("timerToAttackTower", timerToAttackTower);
  s.Field("timerRootAnim", timerRootAnim).Required();
  s.Field("timerText", timerText).Required();
  s.Field("timerFillImage", timerFillImage).Required();
  s.Field("golemAnim", golemAnim).Required();
  s.Field("golemRotator", golemRotator).Required();
  s.Field("golemMover", golemMover).Required();
  s.Field("destroyObjects", destroyObjects);
  s.Field("trailEffect", trailEffect).Required();
  s.Field("activateOnFirstHit", activateOnFirstHit);
  s.Method("March", &GolemController::March);
  s.Method("DestroyTowers", &GolemController::DestroyTowers);
}

void GolemController::OnStart() { StartTask(StartCor()); }

void GolemController::OnUpdate() {
  if (engine::Input::KeyWentDown(engine::Key::W)) StartTask(ActivateGolemCor());
}

void GolemController::March() {
  if (IsActiveAndEnabled()) StartTask(ActivateGolemCor());
}

void GolemController::DestroyTowers() {
  for (const engine::Ref<DestroyableBulding>& tower : destroyObjects)
    if (tower) tower->Blow();
}

engine::Task GolemController::StartCor() {
  // Read before the first wait, while no march has yet moved the body; taken during a march it
  // would hold a point on the orbit, and the attack would put the golem back there.
  defaultGolemLocalPos = golemRotator->GetTransform().LocalPosition();
  timerRootAnim->Owner().SetActive(false);
  co_await engine::Wait(2);
  timerRootAnim->Owner().SetActive(true);
  // The widget stands still while it counts; its animation plays once the time is up.
  timerRootAnim->SetEnabled(false);
  StartTask(TimerCor());
}

engine::Task GolemController::TimerCor() {
  float curTime = static_cast<float>(timerSeconds);
  // Tested before the division below, so a countdown that is already done at the start skips the
  // loop and never divides by its length.
  while (!engine::CountdownDone(curTime)) {
    curTime -= engine::Time::DeltaTime();
    // The frame that reaches the end shows 0 and an empty bar, also when float rounding leaves
    // a few millionths of a second on the clock.
    const bool ranOut = engine::CountdownDone(curTime);
    timerText->SetText(ranOut ? "0" : Extensions::ToIntString(curTime + 1));
    // The fill is the share of time left: 2 of 5 seconds gives 0.4.
    timerFillImage->SetFillAmount(ranOut ? 0 : curTime / static_cast<float>(timerSeconds));
    co_await engine::EndOfFrame();
  }
  timerRootAnim->SetEnabled(true);
}

engine::Task GolemController::ActivateGolemCor() {
  golemAnim->SetBool("Moving", true);
  // Hides the widget but does not stop TimerCor, which goes on counting if the march begins early.
  timerRootAnim->Owner().SetActive(false);
  trailEffect->SetActive(true);
  co_await engine::Wait(1);
  golemRotator->SetEnabled(true);
  golemMover->SetEnabled(true);
  co_await engine::Wait(timerToAttackTower);
  StartTask(GolemAttackTowerCor());
}

engine::Task GolemController::GolemAttackTowerCor() {
  // Both movers go off before the pose is put back; the rotator works in the late update and could
  // otherwise turn the body again after the reset.
  golemRotator->SetEnabled(false);
  golemMover->SetEnabled(false);
  engine::Transform& body = golemRotator->GetTransform();
  body.SetLocalRotation(engine::quat(1, 0, 0, 0));
  body.SetLocalPosition(defaultGolemLocalPos);
  golemAnim->SetBool("Moving", false);
  for (const engine::Ref<engine::SceneObject>& o : activateOnFirstHit)
    if (o) o->SetActive(true);
  golemAnim->SetTrigger("attack");
  co_await engine::Wait(2);
  golemAnim->SetTrigger("attack");
  // The towers fall 0.8 seconds into the second strike. With the default `timerToAttackTower` that
  // is 1 + 5 + 2 + 0.8 = 8.8 seconds after the march began.
  co_await engine::Wait(0.8);
  DestroyTowers();
}

}  // namespace game
