#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/nav/nav_path.h"

namespace engine {

class NavigationService;
class Scene;

// Moves its object on its scene's navigation mesh, among the scene's other agents. While
// enabled it walks toward its destination (stopping once the remaining distance is at most
// `stoppingDistance`), turns toward where it steers at `angularSpeed`, and writes its position
// to the transform every frame. Disabled, it leaves the crowd and the transform alone; enabled
// again, it starts from wherever the transform is. Off the mesh (no mesh in the scene, or too
// far from it) it reports IsOnNavMesh false and does nothing.
class NavAgent final : public Component {
  ENGINE_COMPONENT(NavAgent, Component)

 public:
  float speed = 3.5f;            // wu/s, top walking speed [>= 0]
  float angularSpeed = 120.0f;   // degrees/s of turning toward the steering direction [>= 0]
  float acceleration = 8.0f;     // wu/s², how fast it gets up to speed and brakes [>= 0]
  float stoppingDistance = 0.0f; // wu; it stops this far (along the path) from its destination
  float radius = 0.5f;           // wu, for avoidance of other agents [>= 0]
  float height = 2.0f;           // wu [> 0]
  // 0 is the most important; the less important of two agents gives way more. Values outside
  // [0, 99] are held within it.
  int avoidancePriority = 50;

  ~NavAgent() override;
  void Describe(Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;

  // Plans toward `target` (off-mesh targets head for the nearest reachable point). The same
  // destination again, within 0.00001, keeps the current plan. False when the agent is disabled
  // or off the mesh.
  bool SetDestination(vec3 target);
  // The destination being walked to, or the agent's position when it has none.
  vec3 Destination() const;
  // Stops walking to the destination and forgets it.
  void ResetPath();
  // A destination is set (planned or being planned), from SetDestination until ResetPath, Warp
  // or disabling.
  bool HasPath() const;
  // The path is still being planned by the crowd (a frame at most for short paths).
  bool PathPending() const;
  // Along the path to its end; 0 without a destination, infinity while still planning.
  float RemainingDistance() const;
  // Displaces the agent at once along the surface; it stops at the mesh's edge and does not turn.
  void Move(vec3 offset);
  // Places the agent at the mesh point at `position` at once, dropping its path. False (and the
  // agent stays where it was) when `position` is off the mesh.
  bool Warp(vec3 position);
  vec3 Velocity() const;
  // Where it wants to go this frame, after avoiding other agents.
  vec3 DesiredVelocity() const;
  bool IsOnNavMesh() const;
  // Plans from the agent's position to `target` at once. False when no path was found (the
  // status is then Invalid).
  bool CalculatePath(vec3 target, NavPath& path) const;
  // Plans made since the agent was created (for tools and tests).
  int PlanCount() const { return planCount_; }

  // The designer fields as the crowd takes them: held within their limits, and the speed
  // capped while braking for the stopping distance.
  struct Tuning {
    float speed, acceleration, radius, height;
    int priority;
    bool operator==(const Tuning&) const = default;
  };
  Tuning CurrentTuning() const;

 private:
  friend class NavigationService;

  NavigationService* service_ = nullptr;
  Scene* scene_ = nullptr;   // the scene whose crowd it joined
  int crowdIndex_ = -1;      // -1 while off the mesh
  bool hasDestination_ = false;
  bool holding_ = false;     // within its stopping distance: stopped, not turning
  float brakeSpeed_ = -1;    // top speed while braking toward the stopping distance; -1 none
  vec3 destination_{0, 0, 0};
  vec3 lastWritten_{0, 0, 0};  // the position it last gave the transform
  Tuning pushed_{};
  int planCount_ = 0;
};

}  // namespace engine
