#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string_view>
#include <vector>

namespace engine {

// Pose and place in the hierarchy of a scene object; every object has exactly one, first
// among its components.
class Transform final : public Component {
  ENGINE_COMPONENT(Transform, Component)

 public:
  Transform* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& Child(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Keeping the world pose changes the local pose so the object does not move on screen.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by a "Child/Grandchild" path of names, or nullptr.
  Transform* Find(std::string_view path) const;
  Transform& Root();

  vec3 LocalPosition() const { return localPosition_; }
  quat LocalRotation() const { return localRotation_; }
  vec3 LocalScale() const { return localScale_; }
  vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(vec3 p) { localPosition_ = p; }
  void SetLocalRotation(quat q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(vec3 s) { localScale_ = s; }
  void SetLocalEulerAngles(vec3 degrees) { localRotation_ = EulerToQuat(degrees); }

  vec3 Position() const;
  quat Rotation() const;
  vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  // World scale, exact without rotation in the chain and an approximation with it.
  vec3 LossyScale() const;
  void SetPosition(vec3 world);
  void SetRotation(quat world);
  void SetEulerAngles(vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(vec3 world, quat rotation);

  vec3 Forward() const { return Rotation() * kForward; }
  vec3 Right() const { return Rotation() * kRight; }
  vec3 Up() const { return Rotation() * kUp; }
  void SetForward(vec3 direction) { SetRotation(LookRotation(direction)); }

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  vec3 TransformPoint(vec3 local) const;
  vec3 InverseTransformPoint(vec3 world) const;
  vec3 TransformDirection(vec3 local) const { return Rotation() * local; }
  vec3 InverseTransformDirection(vec3 world) const;
  void Translate(vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  void LookAt(vec3 worldTarget, vec3 up = kUp);
  // Orbits `degrees` about the world axis through the world point, turning with the orbit.
  void RotateAround(vec3 worldPoint, vec3 worldAxis, float degrees);

 private:
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  vec3 localPosition_{0, 0, 0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1, 1, 1};
};

}  // namespace engine
