/*
 * Keeps component types in a list that is searched by name in order of registration. Add keeps
 * names unique, so the first match is the one match. Create, Has and Names pass over an entry
 * without a factory, while IsA and Knows read the lineages, so Transform can be referred to but
 * not made.
 */
#include "platform/scene/component_registry.h"

#include "platform/app/log.h"
#include "platform/core/transform.h"

#include <algorithm>

namespace engine {

ComponentRegistry::ComponentRegistry() {
  // Known for "@Path#Transform" references, but not creatable: every object has its own.
  entries_.push_back({std::string(Transform::kTypeName), nullptr, LineageOf<Transform>()});
}

void ComponentRegistry::Add(std::string_view name, Factory factory, std::vector<std::string_view> lineage) {
  // Without a lineage the type counts as itself and nothing else in IsA.
  if (lineage.empty()) lineage.push_back(name);
  for (Entry& e : entries_) {
    if (e.name == name) {
      Log::Error("component type '{}' is registered twice; the later registration wins", name);
      e.factory = factory;
      e.lineage = std::move(lineage);
      return;
    }
  }
  entries_.push_back({std::string(name), factory, std::move(lineage)});
}

// The pointer leads into entries_, which a later Add may reallocate, so it is not to be kept.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const Entry* e = Find(name);
  return e && e->factory ? e->factory() : nullptr;
}

bool ComponentRegistry::Has(std::string_view name) const {
  const Entry* e = Find(name);
  return e && e->factory;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.factory) out.push_back(e.name);
  return out;
}

bool ComponentRegistry::IsA(std::string_view concrete, std::string_view wanted) const {
  const Entry* e = Find(concrete);
  return e && std::find(e->lineage.begin(), e->lineage.end(), wanted) != e->lineage.end();
}

// A base class that is not registered itself becomes known through a type derived from it.
bool ComponentRegistry::Knows(std::string_view name) const {
  for (const Entry& e : entries_)
    if (std::find(e.lineage.begin(), e.lineage.end(), name) != e.lineage.end()) return true;
  return false;
}

}  // namespace engine
