/*
 * Runs a squad's respawn wave and sends its units to attack. Each update first replaces a dead
 * leader, then gathers whether the active helpers are alive and ready, advances the wave, and
 * empties slots whose dead unit is to be forgotten. Only in the manager's attack phase does it go
 * on to give orders. The wave countdown and the Spawned flags belong together: both are reset when
 * all active helpers live or the wave ends.
 */
#include "modes/squad/squad_point.h"

#include "modes/squad/rts_level_manager.h"
#include "modes/squad/squad_unit_point.h"
#include "platform/core/due_time.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/loop/clock.h"
#include "units/unit.h"
#include "util/float_to_int.h"

#include <string>

namespace game {

void SquadPoint::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("Leader", Leader);
  s.Field("Helpers", Helpers);
  s.Field("AttackOrderPoint", AttackOrderPoint).Required();
  s.Field("RespawnInterval", RespawnInterval);
  s.Field("CDText", CDText);
  s.Field("CDFillImg", CDFillImg);
  s.Field("CDGroup", CDGroup);
  s.Field("NOCDGroup", NOCDGroup);
}

int SquadPoint::RespawnTimer() const { return CeilToInt(_rspwn); }

// Runs from 0 at the start of a wave to 1 at its end: with an interval of 10 and 4 seconds left it
// gives 0.6.
float SquadPoint::RespawnProgress() const {
  return RespawnInterval > 0 ? static_cast<float>(1 - _rspwn / RespawnInterval) : 1;
}

// Each helper's share of the wave: helper i is due once (i + 1) / n of it has passed.
void SquadPoint::OnStart() {
  const size_t n = Helpers.size();
  Spawned.clear();
  for (size_t i = 0; i < n; ++i) {
    // With an interval of 9 and three helpers the slots get 3, 6 and 9 seconds. RespawnWave works
    // out the same shares again in double for its own timing.
    Helpers[i]->RespawnInterval = RespawnInterval / static_cast<float>(n) * static_cast<float>(i + 1);
    Spawned.push_back(false);
  }
  _rspwn = RespawnInterval;
}

bool SquadPoint::HelperActive(const SquadUnitPoint& helper) const { return helper.Owner().ActiveInHierarchy(); }

void SquadPoint::OnUpdate() {
  // A leader has no respawn delay.
  if (Leader && !Leader->UnitAlive()) Leader->Spawn();
  const bool leaderAlive = !Leader || Leader->UnitAlive();
  const bool leaderNotReady = !Leader || !Leader->ReadyToMove();

  bool allAlive = true;
  bool allReady = true;
  for (const engine::Ref<SquadUnitPoint>& helper : Helpers) {
    // Helpers switched off in the scene hold nothing back: they count neither as missing nor as
    // unready.
    if (!HelperActive(*helper)) continue;
    allAlive = allAlive && helper->UnitAlive();
    allReady = allReady && helper->ReadyToMove();
  }

  RespawnWave(allAlive);
  Forget();
  const RTS_LevelManager* manager = RTS_LevelManager::Instance();
  if (!manager || !manager->AttackPhase) return;
  SendToAttack(leaderAlive, leaderNotReady, allAlive, allReady);
}

void SquadPoint::SetWaveShown(bool running) {
  if (CDGroup) CDGroup->SetActive(running);
  if (NOCDGroup) NOCDGroup->SetActive(!running);
}

void SquadPoint::RespawnWave(bool allAlive) {
  // Keeps one flag per helper, so the indexing below stays in range if the list has changed size
  // since OnStart.
  Spawned.resize(Helpers.size(), false);
  if (allAlive) {
    // Holding the countdown full while nobody is missing makes a wave begin with the first loss.
    _rspwn = RespawnInterval;
    SetWaveShown(false);
    Spawned.assign(Helpers.size(), false);
    return;
  }
  _rspwn -= engine::Time::DeltaTime();
  SetWaveShown(true);
  if (CDText) CDText->SetText(std::to_string(RespawnTimer()));
  if (CDFillImg) CDFillImg->SetFillAmount(RespawnProgress());
  // The last share ends with the wave itself: it is due in the frame the countdown runs out,
  // also when the frames reach zero exactly, for the wave resets right after.
  const bool waveDone = engine::CountdownDone(_rspwn);
  const double passed = RespawnInterval - _rspwn;
  // Not zero here: without helpers allAlive stays true and the method has already returned.
  const double n = static_cast<double>(Helpers.size());
  for (size_t i = 0; i < Helpers.size(); ++i) {
    SquadUnitPoint& helper = *Helpers[i];
    // A helper that came back and died again in the same wave keeps its flag and waits for the
    // next wave.
    if (helper.UnitAlive() || Spawned[i]) continue;
    // The share goes by the helper's place in the list, not by when it died: with an interval of 9
    // and three helpers, the second one lost alone still waits until 6 seconds of the wave have
    // passed.
    const double share = RespawnInterval / n * static_cast<double>(i + 1);
    // "More than" its share, with the same slack as every due time.
    const bool due = passed > share + engine::kDueSlack;
    if (!due && !waveDone) continue;
    helper.Spawn();
    Spawned[i] = true;
  }
  if (waveDone) {
    _rspwn = RespawnInterval;
    Spawned.assign(Helpers.size(), false);
  }
}

void SquadPoint::Forget() {
  // Covers only slots that wait for death. Slots that let go on sending are emptied in
  // SendToAttack, and those without CreateNewInsteadRevive keep the dead unit until Spawn replaces
  // it.
  auto forget = [](SquadUnitPoint& slot) {
    if (slot.AwaitDeathToRespawn && slot.CreateNewInsteadRevive && !slot.UnitAlive()) slot.LetGo();
  };
  if (Leader) forget(*Leader);
  for (const engine::Ref<SquadUnitPoint>& helper : Helpers)
    if (HelperActive(*helper)) forget(*helper);
}

void SquadPoint::SendToAttack(bool leaderAlive, bool leaderNotReady, bool allAlive, bool allReady) {
  const engine::vec3 point = AttackOrderPoint->Position();
  // Also true for a squad without a leader, whose helpers then go as soon as all of them are
  // ready.
  if (leaderNotReady) {
    if (!allReady || !allAlive) return;
    for (const engine::Ref<SquadUnitPoint>& helper : Helpers) {
      if (!HelperActive(*helper)) continue;
      // MyUnit needs no test: allReady holds only if each active helper has a living unit.
      helper->MyUnit->OrderMoveAttack(point);
      // The sent unit fights on alone while a new one takes its place.
      if (helper->CreateNewInsteadRevive && !helper->AwaitDeathToRespawn) helper->LetGo();
    }
    return;
  }
  if (Leader && leaderAlive && allReady) Leader->MyUnit->OrderMoveAttack(point);
}

void SquadPoint::OnDisable() {
  // Hiding is for a squad that is switched off; when its object is being destroyed the helpers are
  // left as they are.
  if (Owner().IsBeingDestroyed()) return;
  for (const engine::Ref<SquadUnitPoint>& helper : Helpers)
    if (helper && helper->UnitAlive() && !helper->UnitAttacking()) helper->MyUnit->Owner().SetActive(false);
}

}  // namespace game
