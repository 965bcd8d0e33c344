#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_agent.h"

#include <string>

namespace game {

class PlaceSlot;
class Unit;

// A merge token: a unit standing idle on its grid cell until the attack starts. Two tokens of
// the same class merge into the class their template names.
class Pickable final : public engine::Component {
  ENGINE_COMPONENT(Pickable, Component)

 public:
  std::string PickableClass = "base";  // merges need equal classes, compared exactly
  engine::Ref<Pickable> MergesIntoPrefab;  // none: the end of its chain
  int CostToMerge = 2;
  int ThisCost = 1;  // doubles on every merge into it
  engine::Ref<PlaceSlot> MySlot;
  bool Picked = false;  // held by the player's pointer
  engine::Ref<Unit> MyUnit;

  int Level() const { return level_; }
  void SetLevel(int level) { level_ = level; }

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
  // Brings the unit back after a lost fight and parks it on its cell.
  void Respawn();

 private:
  bool HeldOnCell() const;
  engine::Ref<engine::NavAgent> NMA;
  int level_ = 1;  // shown on the new-unit card
};

}  // namespace game
