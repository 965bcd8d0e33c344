#include "platform/scene/component_registry.h"

#include "platform/app/log.h"

namespace engine {

void ComponentRegistry::Add(std::string_view name, Factory factory) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      Log::Error("component type '{}' is registered twice; the later registration wins", name);
      e.factory = factory;
      return;
    }
  }
  entries_.push_back({std::string(name), factory});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.factory();
  return nullptr;
}

bool ComponentRegistry::Has(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return true;
  return false;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace engine
