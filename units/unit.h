#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/capsule_collider.h"

#include <vector>

namespace game {

class DissolveOnDeath;

// The fighting character: stats, side, health, the enemies its aggro triggers reported, the
// current target and move order. Each frame it drops dead enemies, picks the nearest, attacks
// it or carries out its order. Modes command it only through the order operations, Respawn,
// Stop and DealDamage, and listen to its three callback lists.
class Unit : public engine::Component {
  ENGINE_COMPONENT(Unit, Component)

 public:
  using UnitBaseEvent = engine::CallbackList<>;
  using UnitUnitEvent = engine::CallbackList<Unit&>;

  engine::Ref<engine::CapsuleCollider> Cldr;
  UnitBaseEvent OnDeath;
  UnitBaseEvent OnRespawn;
  UnitUnitEvent OnDamageDealt;  // with the victim of each landed hit
  float MaxHealth = 0;          // must be positive
  float Health = 0;             // alive exactly while above 0; may go below
  int team = 0;                 // 0 the player's side, 1 the enemy's
  float Damage = 0;
  float Speed = 0;
  engine::vec3 MoveDir{0, 0, 0};
  float AttackRange = 0;     // reach beyond the two bodies' radii
  float AttackInterval = 0;  // seconds between attacks
  float AgroRange = 0;       // straight distance within which a known enemy can be targeted
  float _tmr = 0;            // attack countdown
  engine::Ref<engine::NavAgent> NMA;
  bool UseNMAPathing = true;  // false: moves to a point are straight-line steps
  std::vector<engine::Ref<Unit>> Targets;
  engine::Ref<Unit> CurrTarget;
  engine::Ref<engine::AnimationController> Anmtr;
  engine::Ref<engine::SceneObject> ProjectilePrefab;
  engine::Ref<engine::Transform> Muzzle;
  engine::Ref<engine::SceneObject> MuzzleFX;
  engine::vec3 MovePoint{0, 0, 0};
  bool RotateOnPoint = false;
  engine::vec3 RotateDirection{0, 0, 0};
  bool DisableAnim = false;  // attacks do not play "attack"
  std::vector<engine::Ref<DissolveOnDeath>> Dissolvents;
  bool LaserSightForMergeRoll = false;
  int MoveType = 0;  // 0 none, 1 move (enemies ignored), 2 move-and-attack
  int CurrentLane = 0;
  bool Rotating = false;
  float fireDelay = 0;  // from the start of an attack to the shot
  float dmgDelay = 0;   // from the shot to the damage
  engine::TaskHandle DlDmgCor;
  engine::TaskHandle DlFireCor;
  engine::TaskHandle DlDisable;

  int CurrentMoveOrder() const { return MoveType; }
  float PercentHealth() const { return Health / MaxHealth; }

  ~Unit() override;
  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override { Think(); }
  void OnDestroy() override;

  // The unit on `object`, as GetComponent<Unit> finds it. Aggro triggers ask this for every
  // collider inside them on every physics step, so created units are looked up by object.
  static Unit* On(const engine::SceneObject& object);

  virtual void Think();
  virtual void FromUnit(Unit& U);
  void CleanupTargets();
  void FindEnemy();
  static float FlatDistance(engine::vec3 from, engine::vec3 to);
  void Respawn();
  void Stop();
  // Teleports the agent, and with it the unit; a unit whose agent is off (dead, or not yet
  // respawned) is moved by its transform, so the agent joins the mesh there when it comes on.
  void WarpTo(engine::vec3 pos);

  // Orders: stored now, carried out by the next thinks.
  void OrderMove(engine::vec3 P);
  void OrderMoveAndRotate(engine::vec3 P, engine::vec3 Fwd);
  void OrderMoveAttack(engine::vec3 P);
  void OrderMoveAttackAndRotate(engine::vec3 P, engine::vec3 Fwd);
  void MoveAtPoint(engine::vec3 p);
  void MoveAlong();

  void AttackTrg();
  void PlayAttack();
  void DealDamage(float d);
  void StartDemoAttack();
  void StartDemoAttackOneTime();

  engine::Task DelayedFire(float dl);
  engine::Task DelayedDmg(float dl, float dmg);
  engine::Task DelayedDisable();
  engine::Task DemoAttackCoroutine();

 protected:
  // Think's first step: a dead unit leaves the crowd and sinks into the ground.
  void Sink();
  // The attack step's last-resort choice when the target died: the last known enemy in range.
  void Retarget();
  void SetMoving(bool moving);

 private:
  void Unregister();
  const engine::SceneObject* registeredOn_ = nullptr;
};

}  // namespace game
