/*
 * Forwards an agent's requests to the navigation service whose crowd moves it. OnEnable looks the
 * service up and joins, OnDisable and the destructor leave, and the forwarded calls work only
 * while both service_ and scene_ are set; otherwise they return false or zero, or do nothing. The
 * service is a friend and shares the agent's private state.
 */
#include "platform/nav/nav_agent.h"

#include "platform/app/log.h"
#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/nav/navigation_service.h"

#include <algorithm>

namespace engine {

NavAgent::~NavAgent() {
  // The world frees its objects without hooks when the engine shuts down.
  if (service_ && scene_) service_->Leave(*this);
}

void NavAgent::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("speed", speed);
  s.Field("angularSpeed", angularSpeed);
  s.Field("acceleration", acceleration);
  s.Field("stoppingDistance", stoppingDistance);
  s.Field("radius", radius);
  s.Field("height", height);
  s.Field("avoidancePriority", avoidancePriority);
  // The operations taking a position are for code: a designer constant cannot be a vector.
  s.Method("ResetPath", &NavAgent::ResetPath);
}

NavAgent::Tuning NavAgent::CurrentTuning() const {
  const float top = std::max(0.0f, speed);
  // A brake speed of 0 still counts as a cap, while -1 means none: speed 3.5 gives 1.2 with
  // brakeSpeed_ 1.2, and 3.5 with -1. The public fields stay as set.
  return {brakeSpeed_ >= 0 ? std::min(top, brakeSpeed_) : top, std::max(0.0f, acceleration), std::max(0.0f, radius),
          std::max(0.01f, height), std::clamp(avoidancePriority, 0, 99)};
}

void NavAgent::OnEnable() {
  service_ = NavigationService::Current();
  if (service_) {
    service_->Join(*this);
    return;
  }
  // Static, so the error is logged once for the process and not once per agent.
  static bool reported = false;
  if (!reported)
    Log::Error("NavAgent on '{}': navigation is not installed in this engine (InstallNavigation); agents stay off the mesh",
               Owner().Path());
  reported = true;
}

void NavAgent::OnDisable() {
  if (service_ && scene_) service_->Leave(*this);
}

bool NavAgent::SetDestination(vec3 target) { return service_ && scene_ && service_->SetDestination(*this, target); }

vec3 NavAgent::Destination() const { return hasDestination_ ? destination_ : GetTransform().Position(); }

void NavAgent::ResetPath() {
  if (service_ && scene_) service_->ResetPath(*this);
  // Cleared even outside a crowd, so HasPath is false afterwards either way.
  hasDestination_ = false;
}

bool NavAgent::HasPath() const { return hasDestination_; }

bool NavAgent::PathPending() const { return service_ && scene_ && service_->PathPending(*this); }

float NavAgent::RemainingDistance() const { return service_ && scene_ ? service_->RemainingDistance(*this) : 0.0f; }

void NavAgent::Move(vec3 offset) {
  if (service_ && scene_) service_->Move(*this, offset);
}

bool NavAgent::Warp(vec3 position) { return service_ && scene_ && service_->Warp(*this, position); }

// The flag picks the kind: false for the actual velocity, true for the desired one.
vec3 NavAgent::Velocity() const { return service_ && scene_ ? service_->Velocity(*this, false) : vec3(0); }

vec3 NavAgent::DesiredVelocity() const { return service_ && scene_ ? service_->Velocity(*this, true) : vec3(0); }

bool NavAgent::IsOnNavMesh() const { return crowdIndex_ >= 0; }

bool NavAgent::CalculatePath(vec3 target, NavPath& path) const {
  if (service_ && scene_) return service_->CalculatePath(*this, target, path);
  // Emptied so that the caller does not read an earlier plan's result.
  path.Clear();
  return false;
}

}  // namespace engine
