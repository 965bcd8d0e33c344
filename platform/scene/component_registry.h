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

  ComponentRegistry();

  template <class T>
  void Register() {
    Add(T::kTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        LineageOf<T>());
  }
  void Add(std::string_view name, Factory factory, std::vector<std::string_view> lineage = {});
  // A new component of the named type, or nullptr when no type has that name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Whether a component of the registered type `concrete` is a `wanted`: the type itself or one
  // of its bases ("@Path#Type" references accept derived types).
  bool IsA(std::string_view concrete, std::string_view wanted) const;
  // Whether some registered type is, or derives from, the named type.
  bool Knows(std::string_view name) const;

  // The type's name and its bases' names up to Component.
  template <class T>
  static std::vector<std::string_view> LineageOf() {
    std::vector<std::string_view> out;
    if constexpr (!std::is_same_v<T, Component>) {
      out.push_back(T::kTypeName);
      for (std::string_view b : LineageOf<typename T::Base>()) out.push_back(b);
    }
    return out;
  }

 private:
  struct Entry {
    std::string name;
    Factory factory;  // nullptr for types every object has (Transform)
    std::vector<std::string_view> lineage;
  };
  const Entry* Find(std::string_view name) const;
  std::vector<Entry> entries_;
};

}  // namespace engine
