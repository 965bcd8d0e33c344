/*
 * Keeps the scenes, objects and components of a running game and decides when their lifecycle
 * hooks run. Creation, reparenting and flag changes end in RefreshActive, which compares the
 * wanted state with the current one and passes changes down the tree. Destroy only queues;
 * RunDestructions carries out what is due. Removed entries leave null slots in objects_ and
 * behaviours_, so indexes stay valid during a pass, until Compact closes the gaps and renumbers
 * the rest.
 */
#include "platform/core/world.h"

#include "platform/app/log.h"
#include "platform/core/due_time.h"
#include "platform/core/guard.h"

#include <algorithm>

namespace engine {
namespace {

World* currentWorld = nullptr;

}  // namespace

// Remembers the world that was current, so that nested worlds can hand back to it when they end.
// Scenes are held by unique_ptr, so the raw scene pointers taken here stay valid as scenes_ grows.
World::World() : previous_(currentWorld) {
  scenes_.push_back(std::make_unique<Scene>("Untitled", Scene::Kind::Loaded));
  activeScene_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Survivors", Scene::Kind::Survivors));
  survivors_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Templates", Scene::Kind::Templates));
  templates_ = scenes_.back().get();
  currentWorld = this;
}

World::~World() {
  // Objects go without hooks: the game is over and nothing may run on a half-gone world.
  objects_.clear();
  // A world that is no longer the current one leaves the pointer alone, as another has taken over.
  if (currentWorld == this) currentWorld = previous_;
}

World& World::Current() {
  if (!currentWorld) throw MissingReference("MissingReference: no engine world is running");
  return *currentWorld;
}
World* World::CurrentOrNull() { return currentWorld; }
void World::MakeCurrent() { currentWorld = this; }

// --- scenes

std::vector<Scene*> World::LiveScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (!s->IsTemplates()) out.push_back(s.get());
  return out;
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), Scene::Kind::Loaded));
  return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) {
  if (scene.GetKind() == Scene::Kind::Loaded) activeScene_ = &scene;
}

void World::UnloadScene(Scene& scene) {
  // Survivors and templates cannot be unloaded, which keeps survivors_ and templates_ valid for
  // the world's lifetime.
  if (scene.GetKind() != Scene::Kind::Loaded) return;
  while (!scene.roots_.empty()) DestroyObjectNow(scene.roots_.back()->Owner());
  if (activeScene_ == &scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  if (!activeScene_) {
    // There is no break, so the last loaded scene in the list becomes active. If none is left, a
    // new empty one is made, because ActiveScene dereferences the pointer without a check.
    for (const auto& s : scenes_)
      if (s->GetKind() == Scene::Kind::Loaded) activeScene_ = s.get();
    if (!activeScene_) activeScene_ = &CreateScene("Untitled");
  }
}

void World::MarkSurviveLoads(SceneObject& object) {
  Transform& root = object.GetTransform().Root();
  SceneObject& r = root.Owner();
  if (r.scene_ == survivors_ || r.IsTemplate()) return;
  // Only the root sits in a scene's root list, so one entry moves, while the scene pointer must
  // change on every object below it. Parent links and active state stay as they are, and no hooks
  // run.
  std::erase(r.scene_->roots_, &root);
  survivors_->roots_.push_back(&root);
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->Owner().scene_ = survivors_;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

// --- objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->Owner().GetScene() : ActiveScene();
  return CreateObjectIn(scene, std::move(name), parent, true);
}

SceneObject& World::CreateObjectIn(Scene& scene, std::string name, Transform* parent, bool active) {
  auto owned = std::make_unique<SceneObject>();
  SceneObject& o = *owned;
  o.name_ = std::move(name);
  o.world_ = this;
  // A parent's scene wins over the `scene` argument, so a tree never starts out split between
  // scenes.
  o.scene_ = parent ? parent->Owner().scene_ : &scene;
  o.activeSelf_ = active;
  o.worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  ++objectCount_;

  // The transform is wired up by hand instead of through OnAttached, which keeps it out of
  // behaviours_ and so out of the frame passes.
  auto transform = std::make_unique<Transform>();
  transform->object_ = &o;
  transform->triggerHooks_ = transform->TriggerHooks();
  transform->frameHooks_ = transform->FrameHooks();
  o.transform_ = transform.get();
  o.components_.push_back(std::move(transform));
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
  } else {
    o.scene_->roots_.push_back(o.transform_);
  }
  // Comes after linking, since the result depends on the parent and the scene.
  RefreshActive(o);
  return o;
}

void World::OnAttached(Component& c) {
  SceneObject& o = *c.object_;
  // Template components are not registered, so frame passes and searches by type do not meet them.
  if (!o.IsTemplate()) {
    c.behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(&c);
  }
  // On an inactive object OnCreate is put off until Activate first reaches the component.
  if (o.activeInHierarchy_) {
    c.created_ = true;
    Guarded(&c, "OnCreate", [&] { c.OnCreate(); });
    // The state is checked again because OnCreate may have disabled the component, deactivated the
    // object or already caused OnEnable.
    if (c.enabled_ && o.activeInHierarchy_ && !c.enableNotified_) EnableComponent(c);
  }
}

bool World::ParentActive(const SceneObject& o) const {
  // Nothing in the template scene counts as having an active parent, so templates stay inactive
  // whatever their own flag says.
  if (o.scene_->IsTemplates()) return false;
  const Transform* p = o.transform_->parent_;
  return !p || p->Owner().activeInHierarchy_;
}

void World::SetActiveSelf(SceneObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  RefreshActive(o);
}

void World::HoldActivation(SceneObject& root) {
  root.held_ = true;
  RefreshActive(root);
}

void World::ReleaseActivation(SceneObject& root) {
  if (!root.held_) return;
  root.held_ = false;
  RefreshActive(root);
}

void World::RefreshActive(SceneObject& o) {
  // An object is active only if its own flag is set, it is not held and its parent is active. A
  // child flagged active under an inactive parent yields false here, and turns true when the
  // parent's Activate calls back for it.
  const bool should = o.activeSelf_ && !o.held_ && ParentActive(o);
  if (should == o.activeInHierarchy_) return;
  if (should) Activate(o);
  else Deactivate(o);
}

void World::Activate(SceneObject& o) {
  // Set before any hook or child is handled: ParentActive reads it for the children, and a hook
  // that deactivates this object clears it, which ends both loops.
  o.activeInHierarchy_ = true;
  // By index: hooks may add components or children.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    if (!c.created_) {
      // Marked before the call so that activation re-entered from the hook does not run OnCreate
      // twice. Deactivate leaves the mark, so a later activation goes straight to OnEnable.
      c.created_ = true;
      Guarded(&c, "OnCreate", [&] { c.OnCreate(); });
    }
    if (c.enabled_ && o.activeInHierarchy_ && !c.enableNotified_) EnableComponent(c);
  }
  for (size_t i = 0; i < o.transform_->children_.size() && o.activeInHierarchy_; ++i)
    RefreshActive(o.transform_->children_[i]->Owner());
}

void World::Deactivate(SceneObject& o) {
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (c.enableNotified_) DisableComponent(c);
    // Tasks stop for disabled components too, independently of whether OnDisable was due.
    if (!c.tasks_.empty()) c.StopAllTasks();
  }
  for (size_t i = 0; i < o.transform_->children_.size() && !o.activeInHierarchy_; ++i)
    RefreshActive(o.transform_->children_[i]->Owner());
}

void World::EnableComponent(Component& c) {
  // Set before the hook, so a component that disables itself inside OnEnable still gets its
  // matching OnDisable.
  c.enableNotified_ = true;
  Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
  c.enableNotified_ = false;
  Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // The flag is kept even when no hook may run now; Activate reads it once the object becomes
  // active.
  if (c.destroying_ || !c.object_->activeInHierarchy_) return;
  if (enabled && !c.enableNotified_) EnableComponent(c);
  else if (!enabled && c.enableNotified_) DisableComponent(c);
}

void World::Reparent(Transform& child, Transform* parent) {
  SceneObject& o = child.Owner();
  if (child.parent_) std::erase(child.parent_->children_, &child);
  else std::erase(o.scene_->roots_, &child);
  child.parent_ = parent;
  // Detaching to no parent keeps the object in its present scene, as a root there.
  Scene* scene = parent ? parent->Owner().scene_ : o.scene_;
  if (parent) parent->children_.push_back(&child);
  else scene->roots_.push_back(&child);
  if (scene != o.scene_) {
    std::vector<Transform*> stack{&child};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->Owner().scene_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  // The new parent may differ in active state, so hooks can run from here.
  RefreshActive(o);
}

void World::Destroy(Object& target, float delay) {
  // The shared life record lets RunDestructions see that the target has already gone without
  // touching its memory. A negative delay counts as 0.
  pendingDestroys_.push_back({&target, target.Life(), time_ + std::max(0.0f, delay)});
}

void World::DestroyNow(Object& target) {
  if (auto* o = dynamic_cast<SceneObject*>(&target)) DestroyObjectNow(*o);
  else if (auto* c = dynamic_cast<Component*>(&target)) DestroyComponentNow(*c);
}

void World::DestroyObjectNow(SceneObject& o) {
  // Stops a hook that destroys its own object from starting the teardown again.
  if (o.destroying_) return;
  o.destroying_ = true;
  // Children first: each is gone before its parent's OnDestroy runs.
  while (!o.transform_->children_.empty()) DestroyObjectNow(o.transform_->children_.back()->Owner());
  // A separate pass, so every component is disabled and its tasks stopped before the first
  // OnDestroy runs.
  for (auto& c : o.components_) {
    if (c->enableNotified_) DisableComponent(*c);
    if (!c->tasks_.empty()) c->StopAllTasks();
  }
  o.activeInHierarchy_ = false;
  for (auto& c : o.components_) {
    c->destroying_ = true;
    if (c->created_) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    // The slot is emptied, not erased, because a frame pass may be walking behaviours_ by index.
    if (c->behaviourIndex_ != SIZE_MAX) behaviours_[c->behaviourIndex_] = nullptr;
  }
  if (Transform* p = o.transform_->parent_) std::erase(p->children_, o.transform_);
  else std::erase(o.scene_->roots_, o.transform_);
  // Frees the object, so `o` must not be used after this line.
  objects_[o.worldIndex_].reset();
  --objectCount_;
  needsCompact_ = true;
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  if (dynamic_cast<Transform*>(&c)) {
    Log::Error("Destroy: the Transform of '{}' cannot be removed; destroy the object instead",
               c.Owner().Path());
    return;
  }
  if (c.enableNotified_) DisableComponent(c);
  if (!c.tasks_.empty()) c.StopAllTasks();
  c.destroying_ = true;
  if (c.created_) Guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
  if (c.behaviourIndex_ != SIZE_MAX) behaviours_[c.behaviourIndex_] = nullptr;
  needsCompact_ = true;
  // The owner is fetched first, since the erase below frees `c`.
  SceneObject& o = *c.object_;
  std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
  // Rebuilt from the remaining components, because another one may need the same bit: masks 1 and
  // 3 give 3, and removing the second leaves 1.
  o.triggerHooks_ = 0;
  for (const auto& left : o.components_) o.triggerHooks_ |= left->triggerHooks_;
  ++SceneObject::hooksEpoch_;
}

SceneObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Scene* s : LiveScenes()) {
    for (Transform* root : s->roots_) {
      // Roots may share a name, so a failed child path moves on to the next root. Inactive objects
      // are found too, unlike in the tag searches.
      if (root->Owner().Name() != rootName) continue;
      if (slash == std::string_view::npos) return &root->Owner();
      if (Transform* t = root->Find(path.substr(slash + 1))) return &t->Owner();
    }
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objectCount_);
  for (const auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

// --- frame passes

template <class Hook>
void World::ForEachLiveBehaviour(std::string_view hookName, uint8_t hookBit, Hook hook) {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    // Requiring started_ holds back these hooks until RunStarts has handled the component.
    if (!c || !(c->frameHooks_ & hookBit) || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_)
      continue;
    Guarded(c, hookName, [&] { hook(*c); });
  }
}

void World::RunStarts() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (!c || c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    // Set even when the type has no OnStart, because the other frame passes skip components that
    // are not started. Inactive or disabled ones stay unmarked and are tried again in a later
    // pass.
    c->started_ = true;
    if (c->frameHooks_ & kStartHook) Guarded(c, "OnStart", [&] { c->OnStart(); });
  }
}

void World::RunUpdates() {
  ForEachLiveBehaviour("OnUpdate", kUpdateHook, [](Component& c) { c.OnUpdate(); });
}
void World::RunLateUpdates() {
  ForEachLiveBehaviour("OnLateUpdate", kLateUpdateHook, [](Component& c) { c.OnLateUpdate(); });
}
void World::RunPhysicsSteps() {
  ForEachLiveBehaviour("OnPhysicsStep", kPhysicsStepHook, [](Component& c) { c.OnPhysicsStep(); });
}

void World::RunDestructions() {
  // Destroy calls made by OnDestroy hooks wait for the next frame's pass.
  std::vector<PendingDestroy> due;
  // Drops entries whose target is dead, keeps those not yet due and moves the rest to `due`. With
  // time 10 and delay 2 an entry waits for 12. Hooks can then add to pendingDestroys_ without
  // disturbing the loop below.
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
    if (!p.life->alive) return true;
    if (!TimeReached(time_, p.due)) return false;
    due.push_back(p);
    return true;
  });
  // Life is checked again, since an earlier entry may have taken this target with it, as a parent
  // does its children, or the same object may be queued twice.
  for (const PendingDestroy& p : due)
    if (p.life->alive) DestroyNow(*p.target);
  Compact();
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(objects_, [](const auto& o) { return !o; });
  // Stored indexes must match the closed-up list: in A, empty, B, the index of B falls from 2 to
  // 1.
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  size_t n = 0;
  for (Component* c : behaviours_) {
    if (!c) continue;
    c->behaviourIndex_ = n;
    // Packs in place: n never passes the read position, so no unread entry is overwritten, and
    // creation order is kept.
    behaviours_[n++] = c;
  }
  behaviours_.resize(n);
}

}  // namespace engine
