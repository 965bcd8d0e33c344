// Move orders and the movement steps of Unit.
#include "units/unit.h"

#include "platform/loop/clock.h"
#include "units/turn_step.h"

namespace game {

using engine::vec3;

// The order methods only store values; a movement step has to act on them. MoveType 1 marks the
// plain move and 2 the attacking one.
void Unit::OrderMove(vec3 P) {
  MovePoint = P;
  MoveType = 1;
  // Cleared so that a facing asked for by an earlier order does not carry over; RotateDirection
  // keeps its old value.
  RotateOnPoint = false;
}

void Unit::OrderMoveAndRotate(vec3 P, vec3 Fwd) {
  MovePoint = P;
  RotateDirection = Fwd;
  MoveType = 1;
  RotateOnPoint = true;
}

void Unit::OrderMoveAttack(vec3 P) {
  MovePoint = P;
  MoveType = 2;
  RotateOnPoint = false;
}

void Unit::OrderMoveAttackAndRotate(vec3 P, vec3 Fwd) {
  MoveType = 2;
  MovePoint = P;
  RotateDirection = Fwd;
  RotateOnPoint = true;
}

void Unit::MoveAtPoint(vec3 p) {
  const float dt = engine::Time::DeltaTime();
  if (!UseNMAPathing) {
    SetMoving(true);
    const vec3 position = GetTransform().Position();
    vec3 v{p.x - position.x, 0, p.z - position.z};
    const float length = glm::length(v);
    // Standing on the point gives a zero step instead of a division by zero.
    v = length > 0.00001f ? v / length : vec3(0, 0, 0);
    // The agent's own speed setting sets the pace here, whatever the last pathing move left.
    NMA->Move(v * NMA->speed * dt);
    return;
  }
  const vec3 toDestination = p - NMA->Destination();
  // A destination within 0.00001 of the current one is not sent again, so repeated calls with one
  // point are cheap. A changed Speed therefore reaches the agent only with a new point.
  if (glm::dot(toDestination, toDestination) < 1e-10f) return;
  SetMoving(true);
  NMA->speed = Speed;
  NMA->SetDestination(p);
  Rotating = false;
}

void Unit::MoveAlong() {
  const float dt = engine::Time::DeltaTime();
  TurnStep(GetTransform(), MoveDir, dt);
  // Drops a destination left by MoveAtPoint, so that the agent's own pathing does not compete with
  // the direct step below.
  NMA->ResetPath();
  const float length = glm::length(MoveDir);
  const vec3 direction = length > 0.00001f ? MoveDir / length : vec3(0, 0, 0);
  NMA->Move(direction * Speed * dt);
  SetMoving(true);
  const vec3 position = GetTransform().Position();
  for (const engine::Ref<Unit>& entry : Targets) {
    Unit* u = entry.Get();
    // The last match in list order wins. Unlike Retarget, this does not clear CurrTarget first, so
    // without a match the earlier target stays.
    if (u && glm::distance(position, u->GetTransform().Position()) < AgroRange && u->Health > 0) CurrTarget.Reset(u);
  }
  Rotating = false;
}

}  // namespace game
