#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

class Unit;

// One slot of a squad: it creates its unit from a template, walks it to its post and turns it
// to the post's facing. The squad decides when.
class SquadUnitPoint final : public engine::Component {
  ENGINE_COMPONENT(SquadUnitPoint, Component)

 public:
  // Designer data.
  float FirstSpawnDelay = 0;  // copied into _rspwn on the first frame; nothing counts it down
  engine::Ref<Unit> MyUnit;   // may name a unit placed in the scene
  engine::Ref<Unit> MyUnitPrefab;
  float RespawnInterval = 0;  // overwritten by the squad with this slot's share of its wave
  engine::Ref<engine::Transform> MyUnitSpawnPos;
  // The post a new unit walks to; its forward axis is the facing taken there.
  engine::Ref<engine::Transform> MyUnitMoveAfterSpawnPos;
  bool CreateNewInsteadRevive = false;  // the slot lets go of units it no longer manages
  // With CreateNewInsteadRevive: let go only once the unit is dead; without: as soon as it is
  // sent to attack.
  bool AwaitDeathToRespawn = false;
  engine::Ref<engine::Label> CDText;     // no operation drives it
  engine::Ref<engine::Image> CDFillImg;  // no operation drives it
  engine::Ref<engine::SceneObject> CDGroup;

  // Run-time state.
  float _rspwn = 0;

  bool UnitAlive() const;
  bool UnitAttacking() const;
  bool ReadyToMove() const;  // alive, at its post, with no order
  int RespawnTimer() const;
  float RespawnProgress() const;  // full when the interval is 0

  void Describe(engine::Schema& s) override;
  void OnStart() override;

  // A new unit from the template at the spawn point, sent to the post; the slot's previous
  // unit is let go where it stands.
  void Spawn();
  // The slot stops managing its unit, which fights on alone until it dies.
  void LetGo();
};

}  // namespace game
