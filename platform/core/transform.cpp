/*
 * Stores only a local pose per transform and works out world values on request by walking up the
 * parents, so moving a parent needs no update of its descendants. World setters convert into the
 * parent's space and write the local fields. Reparenting goes through the World, which keeps the
 * child lists, scenes and active state in step.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Transform& Transform::Child(int index) const { return *children_.at(static_cast<size_t>(index)); }

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  if (parent && parent->Owner().IsTemplate() != Owner().IsTemplate()) return;
  // The world pose is read before Reparent changes parent_, because afterwards these calls would
  // already walk the new parents.
  const vec3 worldPos = Position();
  const quat worldRot = Rotation();
  const vec3 worldScale = LossyScale();
  Owner().GetWorld().Reparent(*this, parent);
  if (!keepWorldPose) return;
  if (parent) {
    const vec3 ps = parent->LossyScale();
    // Divides out the parent's scale per axis: world scale 6 under a parent of 3 stores 2. A
    // parent axis of 0 stores 0 instead of dividing by it.
    localScale_ = vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0);
  } else {
    localScale_ = worldScale;
  }
  SetPositionAndRotation(worldPos, worldRot);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Owner().GetScene().Roots();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index counts in the list without this child, and is clamped to it: in A, B, C, moving A to
  // 2 leaves B, C and gives B, C, A.
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->Owner().Name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so a failed deeper search goes on to the next match instead of
    // ending here.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

glm::mat4 Transform::LocalToWorld() const {
  // Applies scale first, then rotation, then translation: with scale 2 and position x = 5, an
  // unrotated local x = 1 lands on 7 in the parent.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(quat world) {
  // Solves world = parent * local for the local rotation, hence the inverse on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(vec3 world, quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

vec3 Transform::TransformPoint(vec3 local) const { return vec3(LocalToWorld() * vec4(local, 1)); }

vec3 Transform::InverseTransformPoint(vec3 world) const {
  return vec3(WorldToLocal() * vec4(world, 1));
}

vec3 Transform::InverseTransformDirection(vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(vec3 worldTarget, vec3 up) { SetRotation(LookRotation(worldTarget - Position(), up)); }

void Transform::RotateAround(vec3 worldPoint, vec3 worldAxis, float degrees) {
  if (glm::dot(worldAxis, worldAxis) < 1e-12f) return;  // no axis, no turn
  const quat turn = AngleAxis(degrees, worldAxis);
  // Turns the offset from the pivot, not the position itself: at x = 3 around x = 1, a half turn
  // about y gives x = -1.
  SetPositionAndRotation(worldPoint + turn * (Position() - worldPoint), turn * Rotation());
}

}  // namespace engine
