/*
 * Clones a hierarchy in two passes. Build creates the objects and components and maps each
 * original to its copy; CopyFields then copies the listed fields and redirects references through
 * that map. The passes cannot be merged, since a field may refer to an object built later. Copy
 * then places the root and activates it last.
 */
#include "platform/core/instantiate.h"

#include "platform/core/schema.h"
#include "platform/core/world.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

class HierarchyCopy final : public CopyContext {
 public:
  // Anything outside the copied hierarchy maps to itself, so the copy shares it with the original.
  Object* Remap(Object* original) const override {
    auto it = copies_.find(original);
    return it == copies_.end() ? original : it->second;
  }

  // Builds the copy of `original` (inactive at its root, so no hook runs before every field
  // is set) and records which copy stands for which original.
  SceneObject& Build(World& world, const SceneObject& original, Scene& scene, Transform* parent,
                     bool root) {
    SceneObject& copy = world.CreateObjectIn(scene, root ? original.Name() + "(Clone)" : original.Name(),
                                             parent, root ? false : original.ActiveSelf());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    Map(original, copy);
    Map(from, to);
    // The transform, copied and mapped above, already exists on a new object, so slot 0 is passed
    // over. Keeping the order matters: CopiedComponent finds a copy by its index.
    for (size_t i = 1; i < original.Components().size(); ++i) {
      const Component& c = *original.Components()[i];
      Component& made = copy.AddComponent(c.NewOfSameType());
      made.SetEnabled(c.Enabled());
      Map(c, made);
      pairs_.push_back({const_cast<Component*>(&c), &made});
    }
    for (const Transform* child : from.Children()) Build(world, child->Owner(), scene, &to, false);
    return copy;
  }

  void CopyFields() const {
    for (const auto& [from, to] : pairs_) CopyListedFields(*to, *from, *this);
  }

 private:
  void Map(const Object& from, Object& to) { copies_[const_cast<Object*>(&from)] = &to; }

  std::unordered_map<Object*, Object*> copies_;
  std::vector<std::pair<Component*, Component*>> pairs_;
};

// position and rotation are given together or both null; only position is tested.
SceneObject& Copy(const SceneObject& original, Transform* parent, const vec3* position,
                  const quat* rotation) {
  World& world = original.GetWorld();
  HierarchyCopy copy;
  Scene& scene = parent ? parent->Owner().GetScene() : world.ActiveScene();
  SceneObject& root = copy.Build(world, original, scene, parent, true);
  copy.CopyFields();
  Transform& t = root.GetTransform();
  if (position) {
    t.SetPositionAndRotation(*position, *rotation);
  } else if (!parent) {
    // Build copied local values, which count from the original's parent. A child at local x 2
    // under a plain parent at x 10 must land at 12 as a root, not 2.
    t.SetPositionAndRotation(original.GetTransform().Position(), original.GetTransform().Rotation());
    t.SetLocalScale(original.GetTransform().LossyScale());
  }
  root.SetActive(original.ActiveSelf());
  return root;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
  return Copy(original, parent, nullptr, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, vec3 position, quat rotation, Transform* parent) {
  return Copy(original, parent, &position, &rotation);
}

}  // namespace engine
