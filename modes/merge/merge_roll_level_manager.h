#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "util/float_to_int.h"
#include "util/single_instance.h"

#include <vector>

namespace game {

class PlaceGrid;
class Unit;

// Runs a merge-and-fight level as rounds: a merge phase that keeps the grid filled, then an
// attack down the lanes; when every player unit is dead the enemies celebrate and the round
// resets. Winning and losing the level is left to the scene's own rules.
class MergeRoll_LevelManager final : public engine::Component {
  ENGINE_COMPONENT(MergeRoll_LevelManager, Component)

 public:
  static constexpr float kCelebration = 1.5f;  // seconds the enemies cheer before the reset
  static constexpr float kRefillInterval = 0.1f;

  std::vector<engine::Ref<Unit>> PlayerUnits;  // of the current or last attack
  std::vector<engine::Ref<Unit>> Enemies;
  std::vector<engine::vec3> EnemyPoses;
  std::vector<engine::quat> EnemyRotations;
  engine::Ref<engine::SceneObject> EnemiesRoot;
  engine::vec3 AttackVector{0, 0, 1};
  engine::vec3 GridStart{0, 0, 0};  // origin of the lane lines; only x counts
  float GridCell = 1;
  // True from the attack order until the round resets; false while the player merges.
  bool attack = false;
  engine::Ref<PlaceGrid> PlayerGrid;
  std::vector<engine::Ref<engine::SceneObject>> DisableDuringAttack;
  std::vector<engine::Ref<engine::SceneObject>> EnableDuringAttack;
  engine::Ref<engine::SceneObject> AttackButton;  // its press calls StartAttack
  engine::Ref<engine::Label> MergesLeftText;
  engine::Ref<engine::SceneObject> StartCamera;  // kept for scene wiring
  engine::Ref<engine::SceneObject> MergeCamera;
  float _mergeCamDelay = 1;
  float StartToMergeCameraDelay = 1;
  float FightToMergeCameraDelay = 1.5f;
  std::vector<engine::Ref<engine::Transform>> AttackPoints;  // lane L walks to [L + 1]
  float NewUnitAfterMergeDelay = 1;
  float allDeadTimer = 0;
  float tmr = 0;

  // The level's manager: the cached one while it exists, else an active one found in the loaded
  // scenes (none when there is none; the search is repeated at the next call). While enabled,
  // the manager's flag is also the gate of every unit's attack step.
  static MergeRoll_LevelManager* Instance();
  // The lane of a world x for lanes `width` wide counted from x = 0; an exact half between two
  // lanes goes to the even one.
  static int LaneOf(float x, float width) { return RoundHalfToEven(x / width); }

  void Describe(engine::Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

  void StartAttack();

 private:
  void MergePhase();
  void AttackPhase();
  void ResetRound();
  engine::vec3 AttackPointOf(int lane) const;
  float LaneWidth() const;

  static SingleInstance<MergeRoll_LevelManager> _instance;
};

}  // namespace game
