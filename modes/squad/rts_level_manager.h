#pragma once

#include "platform/core/component.h"
#include "util/single_instance.h"

namespace game {

// Runs a squad battle level: sets the player's coins to the level's starting gold, counts down
// the preparation and then opens the attack phase for good.
class RTS_LevelManager final : public engine::Component {
  ENGINE_COMPONENT(RTS_LevelManager, Component)

 public:
  // Designer data.
  float TimeToAttackPhase = 10;  // seconds of preparation
  bool FireTornadoLearned = false;
  int StartGold = 0;  // the coins the level starts with, whatever the save held

  // Run-time state.
  bool AttackPhase = false;  // never turns back to false
  float _tmr = 0;            // preparation time elapsed

  // The cached manager; when none or destroyed, the first active one of the loaded scenes.
  static RTS_LevelManager* Instance();
  float TimerBeforeBattle() const { return TimeToAttackPhase - _tmr; }

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static SingleInstance<RTS_LevelManager> _instance;
};

}  // namespace game
