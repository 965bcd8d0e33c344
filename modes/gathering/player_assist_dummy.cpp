/*
 * Runs a worker through two activities side by side: OnUpdate watches for the end of a walk, while
 * Extraction_Coroutine waits for a resource in reach and plays swings. The trigger callbacks fill
 * targets_list, which the coroutine reads to choose tool and facing and ChopStrike reads to deal
 * the damage. ChopStrike also fills the load and, when it is full, starts the walk to the town
 * hall; Deliver runs on arrival and starts the walk back. MoveTo is the one way to start a walk,
 * as it keeps agent, target and callback in step.
 */
#include "modes/gathering/player_assist_dummy.h"

#include "modes/gathering/string_transform.h"
#include "modes/gathering/worker_behaviour.h"
#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"
#include "platform/physics/collider.h"
#include "shell/player_data.h"
#include "shell/ui_level_manager.h"
#include "util/transform_extension.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

int PlayerAssistDummy::agent_priority = 1;
bool PlayerAssistDummy::search_targets = false;

namespace {

// Each worker takes the next value of an ever-growing counter. The agent gets it wrapped round the
// more important half of its range: late workers of a long session still differ from each other,
// and none of them gets the timid, far-swerving steering of the range's top end, which slows a
// crowd of workers at the mines and the hall enough to lose a level.
constexpr int kAgentPriorities = 50;

// OnStart increments before it reads, so the first worker of a run gets 2. Counter 49 gives 49, 50
// gives 0 and 51 gives 1.
int AgentPriorityOf(int counter) { return counter % kAgentPriorities; }

// A renewable resource can be hidden while still listed; this keeps it from drawing a swing until
// it is active again.
bool Present(const NaturalResource_Base* r) { return r && r->IsActiveAndEnabled(); }

}  // namespace

// The four required references are used without a null check. townHall and minePoint are not
// fields here: code has to set them.
void PlayerAssistDummy::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("agent", agent).Required();
  s.Field("tools_controller", tools_controller).Required();
  s.Field("worker_behaviour", worker_behaviour).Required();
  s.Field("animator", animator).Required();
  s.Field("min_distance_to_obstacle", min_distance_to_obstacle);
  s.Field("point_for_products", point_for_products);
  s.Field("goldIcon", goldIcon);
  s.Field("goldBag", goldBag);
  s.Field("isPlayerTeam", isPlayerTeam);
  s.Field("ps_left_step", ps_left_step);
  s.Field("ps_right_step", ps_right_step);
  s.Field("pre_target", pre_target);
  s.Method("ChopStrike", &PlayerAssistDummy::ChopStrike);
  s.Method("AnimationEvent_StepR", &PlayerAssistDummy::AnimationEvent_StepR);
  s.Method("AnimationEvent_StepL", &PlayerAssistDummy::AnimationEvent_StepL);
  s.Method("ClearTargets", &PlayerAssistDummy::ClearTargets);
}

void PlayerAssistDummy::OnStart() {
  DeactivateTools();
  String_Transform_Extension::Activate(worker_behaviour->uniform_controller->catalog, "default");
  StartTask(Extraction_Coroutine());
  agent_priority += 1;
  agent->avoidancePriority = AgentPriorityOf(agent_priority);
}

void PlayerAssistDummy::OnUpdate() {
  // Compares the squared speed, so the walk animation starts above roughly 0.32 units per second.
  animator->SetBool("movement", glm::dot(agent->Velocity(), agent->Velocity()) > 0.1f);
  // A disabled agent means that no walk is under way, which keeps an arrival from being handled
  // again every frame.
  if (!agent->Enabled()) return;
  const engine::vec3 offset = GetTransform().Position() - movementTarget;
  // Squares avoid a root and the comparison is strict: with a stopping distance of 2, a worker 1.9
  // away has arrived (3.61 < 4), one exactly 2 away has not.
  if (glm::dot(offset, offset) < agent->stoppingDistance * agent->stoppingDistance) {
    // Must come before the callback: Deliver starts the next walk, and switching the agent off
    // afterwards would stop it.
    agent->SetEnabled(false);
    // A copy runs, so the callback may replace the stored one while it runs.
    if (std::function<void()> action = onDestinationReachedAction) action();
    onDestinationReachedAction = nullptr;
  }
}

// Its tasks end with the component, not only with its object, and do not come back when it is
// enabled again.
void PlayerAssistDummy::OnDisable() { StopAllTasks(); }

// An arrival leaves the agent disabled, so each walk enables it first. movementTarget must equal
// the agent's destination, since OnUpdate measures arrival against it.
void PlayerAssistDummy::MoveTo(engine::vec3 desto, std::function<void()> onDestinationReachedAction_) {
  agent->SetEnabled(true);
  movementTarget = desto;
  agent->SetDestination(desto);
  onDestinationReachedAction = std::move(onDestinationReachedAction_);
}

bool PlayerAssistDummy::Listed(const NaturalResource_Base& resource) const {
  return std::any_of(targets_list.begin(), targets_list.end(),
                     [&resource](const auto& r) { return r.Get() == &resource; });
}

// One entry per resource, even if several of its colliders enter: a second entry would take double
// damage per swing and weigh double in the average position.
void PlayerAssistDummy::OnTriggerEnter(engine::Collider& other) {
  NaturalResource_Base* resource = other.Owner().GetComponent<NaturalResource_Base>();
  if (resource && !Listed(*resource) && !resource->IsAutomatic()) targets_list.emplace_back(resource);
}

void PlayerAssistDummy::OnTriggerExit(engine::Collider& other) {
  NaturalResource_Base* resource = other.Owner().GetComponent<NaturalResource_Base>();
  if (resource) std::erase_if(targets_list, [resource](const auto& r) { return r.Get() == resource; });
}

// Drops destroyed resources only. Hidden ones stay listed, since they may come back, and Present
// filters them.
void PlayerAssistDummy::CheckTargets() {
  std::erase_if(targets_list, [](const auto& r) { return !r; });
}

void PlayerAssistDummy::ClearTargets() { targets_list.clear(); }

// The trigger volume only collects candidates; a swing needs one of them present and within this
// ground distance, the limit itself included.
bool PlayerAssistDummy::HasObstacleTarget() const {
  return std::any_of(targets_list.begin(), targets_list.end(), [this](const auto& entry) {
    const NaturalResource_Base* r = entry.Get();
    return Present(r) &&
           Transform_Extension::DistanceXZ(GetTransform(), r->GetTransform().Position()) <= min_distance_to_obstacle;
  });
}

// Averages all present listed resources, not just those in reach: two at x = 2 and x = 4 give x =
// 3. With none present it gives a point half a unit ahead, so that there is still a direction to
// face.
engine::vec3 PlayerAssistDummy::AvgTarget() const {
  engine::vec3 sum{0, 0, 0};
  int count = 0;
  for (const auto& entry : targets_list) {
    if (!Present(entry.Get())) continue;
    sum += entry->GetTransform().Position();
    ++count;
  }
  if (count > 0) return sum / static_cast<float>(count);
  const engine::vec3 forward = GetTransform().Forward();
  const float length = glm::length(forward);
  // Guards the division below against a zero-length forward vector.
  if (length == 0) return GetTransform().Position();
  return GetTransform().Position() + 0.5f * forward / length;
}

void PlayerAssistDummy::DeactivateTools() { ProductID_Tool_Extension::DeactivateAll(tools_controller->tools); }

// Loops until OnDisable stops the task. Each pass waits for a target in reach, plays one swing,
// and ends with a one-frame gap.
engine::Task PlayerAssistDummy::Extraction_Coroutine() {
  while (true) {
    bool idle = false;
    while (!HasObstacleTarget()) {
      // The tools are put away once per wait, not on every polled frame.
      if (!idle) {
        DeactivateTools();
        current_avg_target = movementTarget;
        idle = true;
      }
      co_await engine::EndOfFrame();
    }
    // The tool is chosen before the swing starts, since ChopStrike compares each resource with the
    // tool's current product.
    const int n = tools_controller->ActivateTool(targets_list);
    current_avg_target = AvgTarget();
    GetTransform().SetRotation(engine::LookRotation(current_avg_target - GetTransform().Position(), engine::kUp));
    animator->SetFloat("blend_action", static_cast<float>(n));
    animator->SetTrigger("action");
    float t = 0;
    // Waits at least one frame and ends on the first one at or past 0.6 seconds: with frames of
    // 0.25 it stops at 0.75.
    do {
      co_await engine::EndOfFrame();
      t += engine::Time::DeltaTime();
    } while (t < kStrikeSeconds);
    // The swing may have destroyed some of the listed resources.
    CheckTargets();
    // Clears a start trigger that is still pending, so it cannot begin another swing after the end
    // trigger.
    animator->ResetTrigger("action");
    animator->SetTrigger("action_end");
    DeactivateTools();
    co_await engine::EndOfFrame();
  }
}

void PlayerAssistDummy::ChopStrike() {
  // The strikes' callbacks may change the list; the impact hits what was listed at its moment.
  const std::vector<engine::Ref<NaturalResource_Base>> struck = targets_list;
  for (const auto& entry : struck) {
    NaturalResource_Base* resource = entry.Get();
    // Reach is not measured again here: the impact strikes every listed resource whose product
    // matches the tool. A resource destroyed by an earlier strike of this loop reads none and is
    // skipped.
    if (!resource || resource->GetProductID() != tools_controller->CurrentTargetProductID()) continue;
    resource->OnDamage();
    // Two hits fill the bag, 0 to 4 to 8, and one swing that hits two resources does it at once.
    // Beyond that, strikes still do damage but add nothing.
    if (currentGoldCount < maxResourcesCount) currentGoldCount += resourcesCountPerChop;
    if (currentGoldCount >= maxResourcesCount) {
      if (goldBag) goldBag->SetActive(true);
      // townHall must be set by now. Capturing `this` is sound because the callback is stored in
      // this component and run from its own OnUpdate.
      MoveTo(townHall->Position(), [this] { Deliver(); });
    }
  }
}

// Coins are paid before the pop-up is tried, so a level without a HUD loses only the message. A
// worker of another team empties its bag without paying anyone.
void PlayerAssistDummy::Deliver() {
  if (isPlayerTeam) {
    PlayerData::CurrentData().Coins += currentGoldCount;
    if (UI_LevelManager* hud = UI_LevelManager::Instance())
      hud->CreatePopup(GetTransform().Position(), fmt::format("+{}", currentGoldCount), goldIcon.Get());
    else
      engine::Log::Error("PlayerAssistDummy '{}': paid {} coins with no pop-up, the level has no UI_LevelManager",
                         Owner().Path(), currentGoldCount);
  }
  if (goldBag) goldBag->SetActive(false);
  currentGoldCount = 0;
  // No callback is needed at the mine: the extraction task is still running and swings once a
  // resource is in reach.
  MoveTo(minePoint, nullptr);
}

void PlayerAssistDummy::AnimationEvent_StepR() {
  if (ps_right_step) ps_right_step->Play();
}

void PlayerAssistDummy::AnimationEvent_StepL() {
  if (ps_left_step) ps_left_step->Play();
}

}  // namespace game
