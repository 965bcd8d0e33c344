// Attacks, damage, death and the demo attacks of Unit.
#include "units/unit.h"

#include "platform/core/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "units/arc_projectile.h"
#include "units/mode_seam.h"
#include "units/turn_step.h"

namespace game {

using engine::vec3;

// One frame of chasing or hitting CurrTarget. The caller must have checked that CurrTarget is set,
// as UnitOnPath::Think does, because it is dereferenced before the check at the end.
void Unit::AttackTrg() {
  if (!AttackGate::Open()) return;
  const float dt = engine::Time::DeltaTime();
  Rotating = false;
  const vec3 position = GetTransform().Position();
  const vec3 targetPosition = CurrTarget->GetTransform().Position();
  // Height is dropped, so both the turn and the range test work on the ground plane.
  const vec3 d{targetPosition.x - position.x, 0, targetPosition.z - position.z};
  TurnStep(GetTransform(), d, dt);
  if (NMA->Enabled()) NMA->ResetPath();
  // The distance runs from centre to centre, so both radii are added: an AttackRange of 2 with
  // radii of 0.5 and 0.5 lets a unit strike from 3 away.
  const float reach = AttackRange + Cldr->radius + CurrTarget->Cldr->radius;
  const float f = glm::length(d);
  if (f > reach) {
    NMA->Move((f > 0.00001f ? d / f : vec3(0, 0, 0)) * Speed * dt);
    if (Speed != 0) SetMoving(true);
  } else {
    SetMoving(false);
    // The countdown runs only within reach; chasing pauses it and does not reset it.
    _tmr -= dt;
    if (engine::CountdownDone(_tmr)) {
      _tmr = AttackInterval;
      // Only the newest shot stays pending: if fireDelay outlasts AttackInterval, the earlier one
      // is cancelled before it fires.
      StopTask(DlFireCor);
      DlFireCor = StartTask(DelayedFire(fireDelay));
      if (Anmtr && !DisableAnim) Anmtr->CrossFade("attack", 0.1f);
    }
  }
  if (!CurrTarget || CurrTarget->Health <= 0) Retarget();
}

// Clears the target first, so no match leaves none. Among living units within AgroRange the last
// one in list order wins, not the nearest.
void Unit::Retarget() {
  CurrTarget.Reset();
  const vec3 position = GetTransform().Position();
  for (const engine::Ref<Unit>& entry : Targets) {
    Unit* u = entry.Get();
    if (u && glm::distance(position, u->GetTransform().Position()) < AgroRange && u->Health > 0) CurrTarget.Reset(u);
  }
}

void Unit::PlayAttack() {
  if (Anmtr && !DisableAnim) Anmtr->CrossFade("attack", 0.1f);
  Rotating = false;
}

engine::Task Unit::DelayedFire(float dl) {
  co_await engine::Wait(dl);
  // The target or this unit may have gone during the wait, so both are checked again before
  // anything is spawned.
  if (!CurrTarget || Owner().IsBeingDestroyed()) co_return;
  if (engine::SceneObject* prefab = ProjectilePrefab.Get()) {
    engine::SceneObject& shot = engine::Instantiate(*prefab);
    shot.GetTransform().SetPosition(Muzzle->Position());
    if (engine::SceneObject* fx = MuzzleFX.Get()) engine::Instantiate(*fx, Muzzle->Position(), Muzzle->Rotation());
    if (auto* arc = shot.GetComponent<ArcProjectile>()) arc->TrgObj.Reset(&CurrTarget->Owner());
  }
  // Damage runs on its own timer, whether or not a projectile was spawned. The Damage value is
  // fixed now, while the target is read when the timer ends.
  StopTask(DlDmgCor);
  DlDmgCor = StartTask(DelayedDmg(dmgDelay, Damage));
}

engine::Task Unit::DelayedDmg(float dl, float dmg) {
  co_await engine::Wait(dl);
  // A unit that died while its hit was pending deals no damage.
  if (!CurrTarget || Health <= 0) co_return;
  Unit& victim = *CurrTarget;
  victim.DealDamage(dmg);
  OnDamageDealt.Invoke(victim);
}

void Unit::DealDamage(float d) {
  // An inactive unit is out of play (a squad hides its waiting helpers): hits still on their
  // way to it land on nothing.
  if (Health <= 0 || !Owner().ActiveInHierarchy()) return;
  // A hit of 30 on a Health of 20 leaves -10; the guard above then turns further hits away, so the
  // death steps below run once.
  Health -= d;
  if (Health > 0) return;
  if (Anmtr) Anmtr->CrossFade("death", 0.1f);
  // Only the component and its agent go off here. The object stays active until DelayedDisable
  // ends, which leaves time for the death animation to show.
  SetEnabled(false);
  NMA->SetEnabled(false);
  OnDeath.Invoke();
  StopTask(DlDisable);
  DlDisable = StartTask(DelayedDisable());
  if (team == 1) KillReward::Give(*this);
}

engine::Task Unit::DelayedDisable() {
  co_await engine::Wait(1.2);
  Owner().SetActive(false);
}

void Unit::StartDemoAttack() { StartTask(DemoAttackCoroutine()); }

void Unit::StartDemoAttackOneTime() { Anmtr->CrossFade("attack", 0.1f); }

// Loops without an end of its own, and StartDemoAttack keeps no handle to stop it by.
engine::Task Unit::DemoAttackCoroutine() {
  for (;;) {
    Anmtr->CrossFade("attack", 0.1f);
    co_await engine::Wait(1.0);
  }
}

}  // namespace game
