#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// An argument of an operation called by name: a designer constant of a callback entry, or a
// value handed on by an invoked callback list. Rotations travel as Euler degrees in a vec3.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, vec2, vec3, vec4>;

std::string ValueText(const Value& v);

// What an argument of type T accepts; nullopt when the value does not fit.
template <class T>
std::optional<T> FromValue(const Value& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
  } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<U>(*i);
    if (auto* b = std::get_if<bool>(&v)) return static_cast<U>(*b ? 1 : 0);
  } else if constexpr (std::is_floating_point_v<U>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<U>(*f);
    if (auto* i = std::get_if<int>(&v)) return static_cast<U>(*i);
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
  } else if constexpr (std::is_same_v<U, vec2> || std::is_same_v<U, vec3> || std::is_same_v<U, vec4>) {
    if (auto* x = std::get_if<U>(&v)) return *x;
  } else if constexpr (std::is_same_v<U, quat>) {
    if (auto* e = std::get_if<vec3>(&v)) return EulerToQuat(*e);
  }
  return std::nullopt;
}

// Object arguments: pointers to engine objects, with a scene object standing in for its
// component of the wanted type.
template <class P>
  requires std::is_pointer_v<P> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<P>>, Object>
std::optional<P> PointerFromValue(const Value& v) {
  using T = std::remove_cv_t<std::remove_pointer_t<P>>;
  auto* r = std::get_if<Ref<Object>>(&v);
  if (!r) return std::nullopt;
  Object* target = r->Get();
  if (!target) return static_cast<P>(nullptr);
  if (auto* t = dynamic_cast<T*>(target)) return t;
  if constexpr (std::derived_from<T, Component>) {
    if (auto* o = dynamic_cast<SceneObject*>(target))
      if (T* c = o->GetComponent<T>()) return c;
  }
  return std::nullopt;
}

// What an argument of type T takes, for faults that say how to fix an entry.
template <class T>
constexpr std::string_view ArgumentKind() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return "true or false";
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return "a whole number";
  else if constexpr (std::is_floating_point_v<U>) return "a number";
  else if constexpr (std::is_same_v<U, std::string>) return "a text";
  else if constexpr (std::is_same_v<U, vec2>) return "a list of 2 numbers";
  else if constexpr (std::is_same_v<U, vec3>) return "a list of 3 numbers";
  else if constexpr (std::is_same_v<U, vec4>) return "a list of 4 numbers";
  else if constexpr (std::is_same_v<U, quat>) return "a list of 3 numbers (Euler degrees)";
  else return "a reference";
}

template <class T>
Value ToValue(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return v;
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return static_cast<int>(v);
  else if constexpr (std::is_floating_point_v<U>) return static_cast<float>(v);
  else if constexpr (std::is_convertible_v<const U&, std::string_view>) return std::string(std::string_view(v));
  else if constexpr (std::is_same_v<U, vec2> || std::is_same_v<U, vec3> || std::is_same_v<U, vec4>) return v;
  else if constexpr (std::is_same_v<U, quat>) return QuatToEuler(v);
  else if constexpr (std::is_pointer_v<U> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<U>>, Object>)
    return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(v)));
  else if constexpr (std::derived_from<U, Object>) return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(&v)));
  else if constexpr (requires { v.Get(); } && std::is_pointer_v<decltype(v.Get())>) return Ref<Object>(v.Get());
  else return std::monostate{};
}

}  // namespace engine
