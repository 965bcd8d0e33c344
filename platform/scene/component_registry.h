#pragma once

#include "platform/core/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Component types by the name scene files use. Filled by one explicit registration function
// per source folder (static initialisers would be dropped from static libraries).
class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  template <class T>
  void Register() {
    Add(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
  }
  void Add(std::string_view name, Factory factory);
  // A new component of the named type, or nullptr when no type has that name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
