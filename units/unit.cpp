/*
 * Runs a unit from frame to frame: Think sinks a dead unit, and for a living one prunes the known
 * enemies, then follows a plain move order or looks for an enemy to attack. MoveType, CurrTarget
 * and Rotating carry the decision from one frame to the next. Respawn refills health and clears
 * target, order and pending tasks. A map shared by all units, filled in OnCreate and cleared by
 * Unregister, lets On find an object's unit without a component search.
 */
#include "units/unit.h"

#include "platform/core/field_codecs.h"
#include "platform/app/random.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "platform/physics/rigidbody.h"
#include "units/dissolve_on_death.h"
#include "units/turn_step.h"

#include <cmath>
#include <unordered_map>

namespace game {

using engine::vec3;

namespace {

// The first created unit of each object.
std::unordered_map<const engine::SceneObject*, Unit*>& UnitsByObject() {
  // A function-local static is built on first use, so it exists before the first unit registers.
  static std::unordered_map<const engine::SceneObject*, Unit*> units;
  return units;
}

}  // namespace

Unit* Unit::On(const engine::SceneObject& object) {
  const auto& units = UnitsByObject();
  if (auto it = units.find(&object); it != units.end()) return it->second;
  // Reached, for example, when the registered unit of an object is gone and a second one remains,
  // since that one never entered the map.
  return object.GetComponent<Unit>();
}

void Unit::OnCreate() {
  // emplace refuses an object that already has a unit. registeredOn_ then stays null, which keeps
  // the later unit from erasing the first one's entry.
  if (UnitsByObject().emplace(&Owner(), this).second) registeredOn_ = &Owner();
}

void Unit::OnDestroy() { Unregister(); }

// Also when the world goes without hooks.
Unit::~Unit() { Unregister(); }

void Unit::Unregister() {
  // OnDestroy and the destructor both come here; clearing registeredOn_ makes the second call do
  // nothing.
  if (!registeredOn_) return;
  UnitsByObject().erase(registeredOn_);
  registeredOn_ = nullptr;
}

void Unit::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Cldr", Cldr).Required();
  s.Field("MaxHealth", MaxHealth);
  s.Field("Health", Health);
  s.Field("team", team);
  s.Field("Damage", Damage);
  s.Field("Speed", Speed);
  s.Field("MoveDir", MoveDir);
  s.Field("AttackRange", AttackRange);
  s.Field("AttackInterval", AttackInterval);
  s.Field("AgroRange", AgroRange);
  s.Field("NMA", NMA).Required();
  s.Field("UseNMAPathing", UseNMAPathing);
  s.Field("Anmtr", Anmtr).Required();
  s.Field("ProjectilePrefab", ProjectilePrefab);
  s.Field("Muzzle", Muzzle);
  s.Field("MuzzleFX", MuzzleFX);
  s.Field("LaserSightForMergeRoll", LaserSightForMergeRoll);
  s.Field("CurrentLane", CurrentLane);
  s.Field("fireDelay", fireDelay);
  s.Field("dmgDelay", dmgDelay);
  s.Method("Respawn", &Unit::Respawn);
  s.Method("Stop", &Unit::Stop);
  s.Method("FromUnit", &Unit::FromUnit);
  s.Method("MoveAlong", &Unit::MoveAlong);
  s.Method("PlayAttack", &Unit::PlayAttack);
  s.Method("DealDamage", &Unit::DealDamage);
  s.Method("StartDemoAttack", &Unit::StartDemoAttack);
  s.Method("StartDemoAttackOneTime", &Unit::StartDemoAttackOneTime);
  s.Method("WarpTo", &Unit::WarpTo);
}

void Unit::OnStart() {
  // Only this unit's own bodies: reverting every dissolve of the scene would bring other dead
  // units' bodies back intact.
  Dissolvents.clear();
  for (DissolveOnDeath* d : Owner().GetComponentsInChildren<DissolveOnDeath>(true)) Dissolvents.emplace_back(d);
  Health = MaxHealth;
  // From here on Muzzle is set even for units configured without one.
  if (!Muzzle) Muzzle.Reset(&GetTransform());
  // Units of one template should not animate in step.
  Anmtr->SetFloat("rndoffst", engine::Random::Range(0.0f, 1.0f));
}

void Unit::SetMoving(bool moving) {
  if (Anmtr) Anmtr->SetBool("Moving", moving);
}

void Unit::Sink() {
  NMA->SetEnabled(false);
  GetTransform().Translate(engine::kUp * (-0.4f * engine::Time::DeltaTime()));
}

// The order of the steps sets the priorities. A plain move returns before FindEnemy, so it ignores
// enemies; with MoveType 0 or 2 an enemy comes first, and the move-and-attack order continues only
// while there is no target.
void Unit::Think() {
  if (Health <= 0) {
    Sink();
    return;
  }
  CleanupTargets();
  // The target can vanish between frames, and the delayed shot and damage meant for it must not go
  // on.
  if (!CurrTarget) {
    StopTask(DlFireCor);
    StopTask(DlDmgCor);
  }
  const vec3 position = GetTransform().Position();
  if (MoveType != 0 && MoveType != 2) {
    if (FlatDistance(position, MovePoint) < 0.1f) {
      // This branch returns before TurnStep, so clearing the order is what lets the next Think
      // reach the turn. Without RotateOnPoint the order stays, and a unit pushed 0.1 or more away
      // walks back.
      if (RotateOnPoint) {
        MoveType = 0;
        NMA->ResetPath();
        Rotating = true;
      }
      SetMoving(false);
    } else {
      MoveAtPoint(MovePoint);
    }
    return;
  }
  FindEnemy();
  if (CurrTarget) {
    AttackTrg();
  } else if (MoveType == 2) {
    if (FlatDistance(position, MovePoint) > NMA->stoppingDistance) {
      MoveAtPoint(MovePoint);
    } else {
      const vec3 desired = NMA->DesiredVelocity();
      // Inside the stopping distance the agent may still want to move, so the animation follows
      // its desired velocity.
      SetMoving(glm::dot(desired, desired) > 0);
      if (RotateOnPoint) {
        MoveType = 0;
        NMA->ResetPath();
        Rotating = true;
      }
    }
  }
  if (Rotating) TurnStep(GetTransform(), RotateDirection, engine::Time::DeltaTime());
}

void Unit::CleanupTargets() {
  for (size_t i = 0; i < Targets.size();) {
    // Erasing shifts the next entry into place i, so the index advances only when nothing was
    // removed.
    if (!Targets[i] || Targets[i]->Health <= 0) Targets.erase(Targets.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

// Takes the nearest living target strictly inside AgroRange; on equal distances the earlier entry
// wins. If none qualifies, CurrTarget is left as it was.
void Unit::FindEnemy() {
  Unit* best = nullptr;
  float bestDistance = 0;
  const vec3 position = GetTransform().Position();
  for (const engine::Ref<Unit>& entry : Targets) {
    Unit* u = entry.Get();
    if (!u) continue;
    const float d = glm::distance(position, u->GetTransform().Position());
    if (d < AgroRange && u->Health > 0 && (!best || d < bestDistance)) {
      best = u;
      bestDistance = d;
    }
  }
  if (!best) return;
  // Strikes at once, outside the attack step, when the hit would kill and this unit has more
  // health than one hit from that enemy costs. With Damage 10 and 6 health it strikes an enemy
  // with 8 health and Damage 5.
  if (LaserSightForMergeRoll && best->Health <= Damage && Health > best->Damage && Health > 1) {
    best->DealDamage(Damage);
    OnDamageDealt.Invoke(*best);
  }
  CurrTarget.Reset(best);
}

// Ignores height: (0, 0, 0) and (3, 9, 4) are 5 apart.
float Unit::FlatDistance(vec3 from, vec3 to) {
  const float dx = from.x - to.x;
  const float dz = from.z - to.z;
  return std::sqrt(dx * dx + dz * dz);
}

void Unit::FromUnit(Unit& U) {
  team = U.team;
  MoveDir = U.MoveDir;
}

// Health is refilled before the dissolves are reverted, because Revert enables them again and they
// would restart on a unit at 0. OnRespawn comes last, so its listeners find the unit fully reset
// and may give it new orders.
void Unit::Respawn() {
  Owner().SetActive(true);
  Health = MaxHealth;
  if (Anmtr) Anmtr->CrossFade("idle", 0);
  SetEnabled(true);
  NMA->SetEnabled(true);
  CurrTarget.Reset();
  MoveType = 0;
  SetMoving(false);
  _tmr = 0;
  Targets.clear();
  StopTask(DlDmgCor);
  StopTask(DlFireCor);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  for (const engine::Ref<DissolveOnDeath>& d : Dissolvents)
    if (d) d->Revert();
  StopTask(DlDisable);
  OnRespawn.Invoke();
}

// Ends the movement only: CurrTarget and the delayed attack tasks are left alone, so a unit in a
// fight goes on fighting.
void Unit::Stop() {
  MoveType = 0;
  NMA->ResetPath();
  SetMoving(false);
}

void Unit::WarpTo(vec3 pos) {
  if (NMA->IsActiveAndEnabled())
    NMA->Warp(pos);
  else
    GetTransform().SetPosition(pos);
}

}  // namespace game
