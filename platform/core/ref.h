#pragma once

#include "platform/core/object.h"

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when a none Ref is dereferenced; the frame loop's guard logs it and goes on.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
std::string_view TypeNameOf() {
  if constexpr (requires { T::kTypeName; }) return T::kTypeName;
  else return "Object";
}

// The only way to hold another engine object. It is none when empty and once its target has
// been destroyed (at the end of the frame of the destroy call), so every check against none
// covers both a missing reference and a destroyed object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  // The target, or nullptr when none.
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->Life() : nullptr;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T& Checked() const {
    if (T* p = Get()) return *p;
    throw MissingReference(MissingText());
  }
  static std::string MissingText() {
    return "MissingReference: a reference to " + std::string(TypeNameOf<T>()) +
           " is none (never set, or its object was destroyed)";
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
