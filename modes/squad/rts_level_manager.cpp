#include "modes/squad/rts_level_manager.h"

#include "platform/core/due_time.h"
#include "platform/core/schema.h"
#include "platform/loop/clock.h"
#include "shell/player_data.h"
#include "shell/squad_battle_link.h"

namespace game {

SingleInstance<RTS_LevelManager> RTS_LevelManager::_instance;

RTS_LevelManager* RTS_LevelManager::Instance() { return _instance.GetOrFind(); }

void RTS_LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("TimeToAttackPhase", TimeToAttackPhase);
  s.Field("FireTornadoLearned", FireTornadoLearned);
  s.Field("StartGold", StartGold);
}

// An assignment and no save: the level's economy never depends on what came before.
void RTS_LevelManager::OnStart() { PlayerData::CurrentData().Coins = StartGold; }

void RTS_LevelManager::OnUpdate() {
  if (AttackPhase) return;
  _tmr += engine::Time::DeltaTime();
  if (engine::TimeReached(_tmr, TimeToAttackPhase)) AttackPhase = true;
}

// The level HUD's side of the link: defined here, so the shell names no header of this mode.
std::optional<float> SquadTimeBeforeBattle() { return SquadTimeBeforeBattle<RTS_LevelManager>(); }

}  // namespace game
