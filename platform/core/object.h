#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Schema;

// Shared by an engine object and every Ref to it; cleared when the object is destroyed so
// that refs turn none without touching freed memory.
struct ObjectLife {
  bool alive = true;
};

// Base of everything a Ref can point at: scene objects, components and assets.
class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The designer fields and the operations callable by name. Subclasses call their base first.
  virtual void Describe(Schema&) {}
  // The registered type name ("SceneObject", "Unit", ...), used in logs and in scene files.
  virtual std::string_view TypeName() const = 0;
  // A readable name for logs: the object's path for scene objects and components.
  virtual std::string DebugName() const { return std::string(TypeName()); }

  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

// Declares the type name of an engine class and its base, for Describe chains and logs.
#define ENGINE_OBJECT(Type, BaseType)                                   \
 public:                                                               \
  using Base = BaseType;                                               \
  static constexpr std::string_view kTypeName = #Type;                 \
  std::string_view TypeName() const override { return kTypeName; }     \
                                                                       \
 private:

// dynamic_cast for engine objects, by an exact type check when T is final (as most component
// types are): lookups by type run in every frame's hot paths, and the check costs a fraction
// of a cast through the class hierarchy. The game links statically, so each type has one
// type_info and comparing addresses is exact (type_info's == would compare names by strcmp).
template <class T, class From>
T* ObjectCast(From* object) {
  if constexpr (std::is_final_v<T>)
    return object && &typeid(*object) == &typeid(T) ? static_cast<T*>(object) : nullptr;
  else
    return dynamic_cast<T*>(object);
}

}  // namespace engine
