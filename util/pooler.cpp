/*
 * Hands out reusable copies of templates, making them on demand. A request goes from GetObject to
 * the first pool of the template's name, which reuses a free copy or makes one; a full pool leads
 * to a new pool. Copies return through their own PoolingObject marker, whose free flag is the only
 * state the two sides share.
 */
#include "util/pooler.h"

#include "platform/core/instantiate.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"

namespace game {

SingleInstance<Pooler> Pooler::instance;

Pooler::Pool::Pool(const engine::SceneObject& prefab, int maxSize)
    : namePrefab(prefab.Name()), MaxSize(maxSize) {
  parentPool = engine::World::Current().CreateObject("Pool_" + namePrefab);
}

PoolingObject* Pooler::Pool::GetFreeObject(const engine::SceneObject& prefab) {
  if (namePrefab != prefab.Name()) return nullptr;
  // A copy whose object was destroyed is none here and is passed over.
  for (const engine::Ref<PoolingObject>& copy : objects) {
    PoolingObject* o = copy.Get();
    if (!o || !o->free) continue;
    // Taken before activation, so code run by activating the copy already sees it in use.
    o->free = false;
    o->Owner().SetActive(true);
    return o;
  }
  PoolingObject* made = GenerateObject(prefab);
  if (!made) return nullptr;
  made->free = false;
  made->Owner().SetActive(true);
  return made;
}

PoolingObject* Pooler::Pool::GenerateObject(const engine::SceneObject& prefab) {
  // Entries are not erased, so a destroyed copy still counts toward MaxSize.
  if (static_cast<int>(objects.size()) >= MaxSize) return nullptr;
  engine::SceneObject& copy = engine::Instantiate(prefab);
  copy.SetActive(false);
  copy.GetTransform().SetParent(parentPool ? &parentPool->GetTransform() : nullptr, true);
  // Set after the parenting, so the copy ends with the template's local scale whatever the
  // holder's.
  copy.GetTransform().SetLocalScale(prefab.GetTransform().LocalScale());
  PoolingObject& marker = copy.AddComponent<PoolingObject>();
  marker.free = true;
  if (parentPool) marker.poolParent = parentPool->GetTransform();
  objects.emplace_back(marker);
  return &marker;
}

void Pooler::Pool::FullGenerate(const engine::SceneObject& prefab) {
  if (namePrefab != prefab.Name()) namePrefab = prefab.Name();
  // Calls past the maximum make nothing: with MaxSize 10 and 4 copies present, the first 6 add one
  // each.
  for (int i = 0; i < MaxSize; ++i) GenerateObject(prefab);
}

void Pooler::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("DefaultMaxSize", DefaultMaxSize);
}

void Pooler::OnCreate() {
  // A second pool in the level: only this component goes.
  instance.Claim(*this, LaterCopy::RemovesComponent);
}

PoolingObject* Pooler::FreePoolsObject(const engine::SceneObject& prefab) {
  for (Pool& pool : pools)
    if (pool.namePrefab == prefab.Name()) return pool.GetFreeObject(prefab);
  return nullptr;
}

PoolingObject* Pooler::GetObject(const engine::SceneObject& prefab) {
  if (PoolingObject* found = FreePoolsObject(prefab)) return found;
  pools.emplace_back(prefab, DefaultMaxSize);
  // The new pool is empty and makes its first copy here, which needs DefaultMaxSize of at least 1.
  return pools.back().GetFreeObject(prefab);
}

PoolingObject* Pooler::CreateEffect(const engine::SceneObject* prefab, engine::vec3 _position,
                                    engine::Transform* _parent, float _lifetime) {
  if (!prefab) return nullptr;
  PoolingObject* copy = GetObject(*prefab);
  if (!copy) return nullptr;
  copy->GetTransform().SetParent(_parent, true);
  copy->GetTransform().SetPosition(_position);
  // A lifetime of 0 switches the copy off within this call, so the returned copy is already
  // inactive and free.
  copy->OffByTimerEffect(_lifetime);
  return copy;
}

}  // namespace game
