#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <vector>

namespace game {

class SquadUnitPoint;

// One squad: a leader slot, replaced at once when its unit dies, and helper slots that come
// back one by one in a respawn wave while the squad shows the wave's countdown. In the attack
// phase a squad whose units all stand ready is sent to its attack point, the leader first and
// the helpers once it has left.
class SquadPoint final : public engine::Component {
  ENGINE_COMPONENT(SquadPoint, Component)

 public:
  // Designer data.
  engine::Ref<SquadUnitPoint> Leader;                // may be none
  std::vector<engine::Ref<SquadUnitPoint>> Helpers;  // in respawn order
  engine::Ref<engine::Transform> AttackOrderPoint;
  float RespawnInterval = 0;  // seconds of one wave; must be positive
  engine::Ref<engine::Label> CDText;
  engine::Ref<engine::Image> CDFillImg;
  engine::Ref<engine::SceneObject> CDGroup;    // shown while a wave runs
  engine::Ref<engine::SceneObject> NOCDGroup;  // shown while the squad is complete

  // Run-time state.
  std::vector<bool> Spawned;  // per helper: back already in this wave
  // Seconds left in the wave. A double: a float counted down by 60 Hz frames drifts past the
  // due slack within a wave and would bring helpers back a frame early.
  double _rspwn = 0;

  int RespawnTimer() const;
  float RespawnProgress() const;  // full when the interval is 0

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
  // Helpers alive and not attacking are hidden; sent units and the leader fight on.
  void OnDisable() override;

 private:
  void RespawnWave(bool allAlive);
  void Forget();
  void SendToAttack(bool leaderAlive, bool leaderNotReady, bool allAlive, bool allReady);
  void SetWaveShown(bool running);
  bool HelperActive(const SquadUnitPoint& helper) const;
};

}  // namespace game
