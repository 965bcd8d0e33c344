/*
 * Alternates between two phases on one flag, `attack`, which picks the branch of each update and
 * is also what the attack gate reports. MergePhase feeds the grid on a timer until StartAttack
 * collects its units, gives out lanes and orders, and sets the flag. AttackPhase then holds lane
 * walkers on their lines and watches for the last player unit to fall, after which ResetRound
 * restores the enemies and clears the flag. OnStart has to record the enemies first, since both
 * the attack and the reset work from its lists.
 */
#include "modes/merge/merge_roll_level_manager.h"

#include "modes/merge/place_grid.h"
#include "platform/core/field_codecs.h"
#include "platform/loop/clock.h"
#include "units/mode_seam.h"
#include "units/unit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

SingleInstance<MergeRoll_LevelManager> MergeRoll_LevelManager::_instance;

MergeRoll_LevelManager* MergeRoll_LevelManager::Instance() { return _instance.GetOrFind(); }

// Units attack only in the attack phase while the manager runs.
void MergeRoll_LevelManager::OnEnable() {
  // The gate gets a callback, not a copy of the flag, so a query sees its current value. The
  // callback captures `this`, which is why OnDisable has to remove it.
  AttackGate::Install(*this, [this] { return attack; });
}

void MergeRoll_LevelManager::OnDisable() { AttackGate::Remove(*this); }

void MergeRoll_LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("EnemiesRoot", EnemiesRoot);
  s.Field("AttackVector", AttackVector);
  s.Field("GridStart", GridStart);
  s.Field("GridCell", GridCell);
  s.Field("attack", attack);
  s.Field("PlayerGrid", PlayerGrid).Required();
  s.Field("DisableDuringAttack", DisableDuringAttack);
  s.Field("EnableDuringAttack", EnableDuringAttack);
  s.Field("AttackButton", AttackButton);
  s.Field("MergesLeftText", MergesLeftText);
  s.Field("StartCamera", StartCamera);
  s.Field("MergeCamera", MergeCamera);
  s.Field("StartToMergeCameraDelay", StartToMergeCameraDelay);
  s.Field("FightToMergeCameraDelay", FightToMergeCameraDelay);
  s.Field("AttackPoints", AttackPoints);
  s.Field("NewUnitAfterMergeDelay", NewUnitAfterMergeDelay);
  s.Method("StartAttack", &MergeRoll_LevelManager::StartAttack);
  // A second name for the same operation; scene wiring that uses either one reaches StartAttack.
  s.Method("Attack", &MergeRoll_LevelManager::StartAttack);
}

void MergeRoll_LevelManager::OnStart() {
  _mergeCamDelay = StartToMergeCameraDelay;
  // The three lists are parallel: index i means the same enemy in each, and ResetRound depends on
  // it. Without an `EnemiesRoot` they stay empty and the level runs with no enemies to order or
  // restore.
  Enemies.clear();
  EnemyPoses.clear();
  EnemyRotations.clear();
  if (!EnemiesRoot) return;
  for (Unit* enemy : EnemiesRoot->GetComponentsInChildren<Unit>()) {
    Enemies.emplace_back(enemy);
    EnemyPoses.push_back(enemy->GetTransform().Position());
    EnemyRotations.push_back(enemy->GetTransform().Rotation());
  }
}

float MergeRoll_LevelManager::LaneWidth() const {
  // Lane numbers are measured with the grid's cell size, while AttackPhase snaps with `GridStart`
  // and `GridCell`; a change to one spacing has to be checked against the other.
  const PlaceGrid* grid = PlaceGrid::Instance();
  if (!grid) throw engine::MissingReference("the merge manager '" + Owner().Name() + "' finds no merge grid");
  return grid->CellSize.x;
}

engine::vec3 MergeRoll_LevelManager::AttackPointOf(int lane) const {
  // Lanes start at -1, list entries at 0. Three points serve lanes -1, 0 and 1; lane 2 gives index
  // 3 and throws.
  const int index = lane + 1;
  if (index < 0 || index >= static_cast<int>(AttackPoints.size()) || !AttackPoints[static_cast<size_t>(index)])
    throw engine::MissingReference("the merge manager '" + Owner().Name() + "' has no AttackPoints entry " +
                                   std::to_string(index) + " for lane " + std::to_string(lane));
  return AttackPoints[static_cast<size_t>(index)]->Position();
}

void MergeRoll_LevelManager::StartAttack() {
  if (!PlayerGrid) throw engine::MissingReference("the merge manager '" + Owner().Name() + "' has no PlayerGrid");
  PlayerUnits.clear();
  for (Unit* unit : PlayerGrid->GetUnits()) PlayerUnits.emplace_back(unit);
  const float width = LaneWidth();
  for (const engine::Ref<Unit>& unit : PlayerUnits) {
    unit->SetEnabled(true);
    if (unit->NMA) unit->NMA->SetEnabled(true);
    const int lane = LaneOf(unit->GetTransform().Position().x, width);
    unit->CurrentLane = lane;
    unit->OrderMoveAttack(AttackPointOf(lane));
  }
  for (const engine::Ref<Unit>& enemy : Enemies) {
    if (!enemy) continue;
    enemy->SetEnabled(true);
    if (enemy->NMA) enemy->NMA->SetEnabled(true);
    // An enemy without speed gets lane 0 and no move order. One named "BOSS" is enabled above but
    // gets neither an order nor a lane here.
    if (enemy->Speed <= 0) {
      enemy->CurrentLane = 0;
    } else if (enemy->Owner().Name() != "BOSS") {
      const engine::vec3 at = enemy->GetTransform().Position();
      // The target lies 50 attack vectors back towards the player: with the default vector, an
      // enemy at z = 20 is sent to z = -30.
      enemy->OrderMoveAttack(at - 50.0f * AttackVector);
      enemy->CurrentLane = LaneOf(at.x, width);
    }
  }
  attack = true;
  for (const auto& o : DisableDuringAttack)
    if (o) o->SetActive(false);
  for (const auto& o : EnableDuringAttack)
    if (o) o->SetActive(true);
}

void MergeRoll_LevelManager::OnUpdate() {
  // AttackPhase sets the delay afresh each frame, so it runs down during merging: by default the
  // merge camera returns 1.5 seconds after a reset.
  if (_mergeCamDelay > 0) {
    _mergeCamDelay -= engine::Time::DeltaTime();
    if (engine::CountdownDone(_mergeCamDelay) && MergeCamera) MergeCamera->SetActive(true);
  }
  if (attack)
    AttackPhase();
  else
    MergePhase();
}

void MergeRoll_LevelManager::MergePhase() {
  PlaceGrid* grid = PlaceGrid::Instance();
  if (!grid) return;
  // While there is room, a unit arrives about every 0.1 seconds. A full grid keeps the timer at
  // `NewUnitAfterMergeDelay`, so the first cell freed by a merge stays empty that long before
  // refilling starts.
  if (grid->HasEmptyCell()) {
    tmr -= engine::Time::DeltaTime();
    if (engine::CountdownDone(tmr)) {
      tmr = kRefillInterval;
      grid->AddUnit();
    }
  } else {
    tmr = NewUnitAfterMergeDelay;
  }
  if (MergesLeftText) MergesLeftText->SetText("Moves: <color=#00FFFF>" + std::to_string(grid->MergesLeft));
}

void MergeRoll_LevelManager::AttackPhase() {
  if (MergeCamera) MergeCamera->SetActive(false);
  _mergeCamDelay = FightToMergeCameraDelay;
  bool anyLiving = false;
  for (const engine::Ref<Unit>& unit : PlayerUnits) {
    if (!unit || !unit->Enabled() || unit->Health <= 0) continue;
    anyLiving = true;
    if (unit->UseNMAPathing) continue;
    // Lane walkers are held on their lane line. Through the agent as well, since a step the
    // unit takes later this frame starts from the agent's own position.
    engine::vec3 p = unit->GetTransform().Position();
    // Snaps x to the nearest lane line. With `GridStart.x` 0.5 and `GridCell` 2, x = 3.9 gives 3.4
    // / 2 = 1.7, rounded to 2, so x becomes 4.5. `GridCell` must not be 0.
    p.x = GridStart.x + GridCell * static_cast<float>(RoundHalfToEven((p.x - GridStart.x) / GridCell));
    unit->GetTransform().SetPosition(p);
    if (unit->NMA && unit->NMA->Enabled()) unit->NMA->Warp(p);
  }
  if (anyLiving) {
    allDeadTimer = 0;
    return;
  }
  // Also reached when the attack began with no player units at all: the enemies cheer at once and
  // the round resets after 1.5 seconds.
  allDeadTimer += engine::Time::DeltaTime();
  for (const engine::Ref<Unit>& enemy : Enemies) {
    if (!enemy) continue;
    if (enemy->Anmtr) enemy->Anmtr->SetBool("win", true);
    enemy->Stop();
  }
  if (engine::TimeReached(allDeadTimer, kCelebration)) ResetRound();
}

void MergeRoll_LevelManager::ResetRound() {
  allDeadTimer = 0;
  attack = false;
  if (PlayerGrid) PlayerGrid->ClearGrid();
  for (const engine::Ref<Unit>& unit : PlayerUnits) {
    if (!unit) continue;
    unit->Respawn();
    // Switched off again after the respawn, to wait out the merge phase until StartAttack enables
    // the units it collects.
    unit->SetEnabled(false);
  }
  for (const auto& o : DisableDuringAttack)
    if (o) o->SetActive(true);
  for (const auto& o : EnableDuringAttack)
    if (o) o->SetActive(false);
  for (size_t i = 0; i < Enemies.size(); ++i) {
    Unit* enemy = Enemies[i].Get();
    if (!enemy) continue;  // destroyed by other code: nothing to bring back
    // Back on its place before the respawn switches its agent on, so the agent joins the mesh
    // there and not where the body ended up (a body thrown through the air lands off the mesh).
    enemy->WarpTo(EnemyPoses[i]);
    enemy->GetTransform().SetRotation(EnemyRotations[i]);
    enemy->Respawn();
    enemy->SetEnabled(false);
    if (enemy->Anmtr) enemy->Anmtr->SetBool("win", false);
  }
}

}  // namespace game
