#pragma once

#include "modes/gathering/natural_resource_base.h"
#include "modes/gathering/tools_controller.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/loop/task.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

#include <functional>
#include <vector>

namespace game {

class WorkerBehaviour;

// A gold-mine worker: walks to its mine point, swings at the resources of its tool's product
// that come within reach, and once its bag is full carries the load to the town hall, pays it
// in and walks back. The swing's impact is the `ChopStrike` event of its action clip; the walk
// clip calls the two footstep events.
class PlayerAssistDummy final : public engine::Component {
  ENGINE_COMPONENT(PlayerAssistDummy, Component)

 public:
  // Designer settings.
  engine::Ref<engine::NavAgent> agent;  // its stopping distance must be above 0, or it never arrives
  engine::Ref<ToolsController> tools_controller;
  engine::Ref<WorkerBehaviour> worker_behaviour;  // only its uniforms are used here
  engine::Ref<engine::AnimationController> animator;
  float min_distance_to_obstacle = 1;  // wu in the ground plane: the reach of a swing
  engine::Ref<engine::Transform> point_for_products;
  engine::Ref<engine::Sprite> goldIcon;
  engine::Ref<engine::SceneObject> goldBag;  // shown while a full load is carried
  bool isPlayerTeam = false;  // its deliveries pay into the player's coins
  engine::Ref<engine::ParticleEffect> ps_left_step;
  engine::Ref<engine::ParticleEffect> ps_right_step;
  engine::Ref<engine::Transform> pre_target;

  // Set by code.
  bool can_attack = true;
  engine::vec3 targetForward{0, 0, 0};
  engine::Ref<engine::Transform> townHall;
  engine::vec3 minePoint{0, 0, 0};

  // Run time.
  std::vector<engine::Ref<NaturalResource_Base>> targets_list;  // resources inside its trigger volume
  engine::vec3 current_avg_target{0, 0, 0};
  engine::vec3 movementTarget{0, 0, 0};
  std::function<void()> onDestinationReachedAction;
  int currentGoldCount = 0;
  static constexpr int maxResourcesCount = 8;
  static constexpr int resourcesCountPerChop = 4;

  // The avoidance priority handed out last, over the whole program run.
  static int agent_priority;
  static bool search_targets;

  // Walks to `desto`; `onDestinationReachedAction` (or none) replaces any earlier one and runs
  // once on arrival.
  void MoveTo(engine::vec3 desto, std::function<void()> onDestinationReachedAction);
  void ChopStrike();
  void AnimationEvent_StepR();
  void AnimationEvent_StepL();
  void ClearTargets();

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static constexpr float kStrikeSeconds = 0.6f;

  engine::vec3 AvgTarget() const;
  void CheckTargets();
  bool HasObstacleTarget() const;
  bool Listed(const NaturalResource_Base& resource) const;
  void DeactivateTools();
  void Deliver();
  engine::Task Extraction_Coroutine();
};

}  // namespace game
