/*
 * Gives each supported field type three operations: copying it between objects, emitting it as
 * JSON and filling it from JSON. FieldTypeOf wraps the FieldCodec chosen at compile time in
 * functions on void pointers, so a Schema can handle fields without knowing their C++ types, and
 * lists and records recurse into the codecs of their parts. Bad input goes to ReadContext::Fault:
 * a single value then stays as it was, while a list or record carries on and takes its good parts.
 */
#pragma once

// Copy, write and read of every kind of designer field value. Included by schema.h.

#include "platform/core/schema.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
std::string Shown(const Json& v);  // a short quote of a JSON value for messages
// Components have a Describe as well; leaving out everything derived from Object keeps them from
// being treated as values held inline.
template <class T>
concept Record = !std::derived_from<T, Object> && requires(T& t, Schema& s) { t.Describe(s); };
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Whether a JSON number fits in T. Converting a double beyond the float range is undefined and
// a whole number beyond an integer's range wraps, so either is a fault rather than a value.
template <class T>
bool NumberFits(const Json& j) {
  // The test is on the magnitude, so 1e39 and -1e39 are both refused for a float, whose largest
  // value is about 3.4e38.
  if constexpr (std::is_floating_point_v<T>) {
    return std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
  } else {
    // Compared as unsigned, since a number above the long long range would turn negative if read
    // as one. 3000000000 for a 32-bit int is refused here against 2147483647.
    if (j.is_number_unsigned())
      return j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
    const long long n = j.get<long long>();
    // The upper limit is compared as unsigned because the maximum of a 64-bit unsigned T does not
    // fit in a long long. The n <= 0 test comes first so that a negative n is never converted: -5
    // for an int8_t passes on the lower limit alone, and -1 for a uint8_t fails it.
    return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
           (n <= 0 || static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(std::numeric_limits<T>::max()));
  }
}
}  // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
  // One table per T, built on the first call and kept until the program ends, so the reference may
  // be stored. The casts are unchecked: the pointers passed in must point to a T.
  static const FieldType type{
      FieldCodec<T>::kKind,
      [](void* d, const void* s, const CopyContext& c) {
        FieldCodec<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c);
      },
      [](const void* s, const WriteContext& c) -> Json {
        return FieldCodec<T>::Write(*static_cast<const T*>(s), c);
      },
      [](void* d, const Json& j, ReadContext& c) { FieldCodec<T>::Read(*static_cast<T*>(d), j, c); }};
  return type;
}

// Values copied by assignment.
template <class T>
struct PlainCopy {
  static void Copy(T& d, const T& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static constexpr std::string_view kKind = "bool";
  static Json Write(const bool& v, const WriteContext&) { return v; }
  static void Read(bool& v, const Json& j, ReadContext& c) {
    if (j.is_boolean()) v = j.get<bool>();
    else c.Fault("expected true or false, got " + detail::Shown(j));
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>
struct FieldCodec<T> : PlainCopy<T> {
  static constexpr std::string_view kKind = "int";
  static Json Write(const T& v, const WriteContext&) {
    if constexpr (std::is_enum_v<T>) return static_cast<long long>(v);
    else return v;
  }
  // An enum is read through its underlying type, and the range check is against that type, not the
  // list of enumerators: an enum on uint8_t takes 0 to 255.
  static void Read(T& v, const Json& j, ReadContext& c) {
    using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    // A number written with a fraction part, even 2.0, is held as floating point and is refused
    // here.
    if (!j.is_number_integer()) return c.Fault("expected a whole number, got " + detail::Shown(j));
    if (!detail::NumberFits<Int>(j)) return c.Fault("number " + detail::Shown(j) + " is out of range");
    v = static_cast<T>(j.get<Int>());
  }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldCodec<T> : PlainCopy<T> {
  static constexpr std::string_view kKind = "float";
  static Json Write(const T& v, const WriteContext&) { return v; }
  static void Read(T& v, const Json& j, ReadContext& c) {
    // Whole numbers are accepted too, so 3 reads as 3.0.
    if (!j.is_number()) return c.Fault("expected a number, got " + detail::Shown(j));
    if (!detail::NumberFits<T>(j)) return c.Fault("number " + detail::Shown(j) + " is out of range");
    v = static_cast<T>(j.get<double>());
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static constexpr std::string_view kKind = "text";
  static Json Write(const std::string& v, const WriteContext&) { return v; }
  static void Read(std::string& v, const Json& j, ReadContext& c) {
    if (j.is_string()) v = j.get<std::string>();
    else c.Fault("expected a text, got " + detail::Shown(j));
  }
};

// Vectors of GLM: [x, y] and [x, y, z] (and four for colours).
template <glm::length_t N, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<N, T, Q>> : PlainCopy<glm::vec<N, T, Q>> {
  static constexpr std::string_view kKind = std::is_integral_v<T> ? "int vector" : "vector";
  static Json Write(const glm::vec<N, T, Q>& v, const WriteContext&) {
    Json a = Json::array();
    for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Read(glm::vec<N, T, Q>& v, const Json& j, ReadContext& c) {
    // Length and element types, then ranges, are checked for the whole list before the first
    // component is written, so a fault in the last number cannot leave the vector half changed.
    // The size test also keeps the loop from indexing a value that is not an array.
    const bool shape = j.is_array() && j.size() == static_cast<size_t>(N);
    bool numbers = shape;
    for (size_t i = 0; numbers && i < j.size(); ++i)
      numbers = std::is_integral_v<T> ? j[i].is_number_integer() : j[i].is_number();
    if (!numbers) {
      return c.Fault("expected a list of " + std::to_string(N) +
                     (std::is_integral_v<T> ? " whole numbers" : " numbers") + ", got " + detail::Shown(j));
    }
    for (const Json& e : j)
      if (!detail::NumberFits<T>(e)) return c.Fault("number " + detail::Shown(e) + " is out of range");
    for (glm::length_t i = 0; i < N; ++i) v[i] = j[static_cast<size_t>(i)].template get<T>();
  }
};

// Rotations are written as Euler degrees, as designers think of them.
template <>
struct FieldCodec<quat> : PlainCopy<quat> {
  static constexpr std::string_view kKind = "rotation";
  static Json Write(const quat& q, const WriteContext& c) {
    return FieldCodec<vec3>::Write(QuatToEuler(q), c);
  }
  static void Read(quat& q, const Json& j, ReadContext& c) {
    vec3 e = QuatToEuler(q);
    // The vec3 reader returns nothing, so an unchanged fault count is the sign that it took the
    // value. After a fault q is left alone rather than rewritten from its own Euler angles, which
    // could alter it by rounding.
    const size_t before = c.Faults().size();
    FieldCodec<vec3>::Read(e, j, c);
    if (c.Faults().size() == before) q = EulerToQuat(e);
  }
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
  static constexpr std::string_view kKind = "layer mask";
  static Json Write(const LayerMask& m, const WriteContext& c);
  static void Read(LayerMask& m, const Json& j, ReadContext& c);
};

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr std::string_view kKind = "reference";
  // The context decides what the copy points at, such as the counterpart inside a copied
  // hierarchy. An empty source, or a remapped object that is not a T, leaves the copy empty.
  static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& c) {
    T* original = s.Get();
    if (!original) return d.Reset();
    d.Reset(dynamic_cast<T*>(c.Remap(original)));
  }
  // An empty reference is written as null, which Read turns back into an empty one.
  static Json Write(const Ref<T>& r, const WriteContext& c) {
    if (T* t = r.Get()) return c.RefText(*t);
    return nullptr;
  }
  static void Read(Ref<T>& r, const Json& j, ReadContext& c) {
    if (j.is_null()) return r.Reset();
    if (!j.is_string()) return c.Fault("expected a reference \"@...\", got " + detail::Shown(j));
    const std::string text = j.get<std::string>();
    Object* target = c.ResolveRef(text);
    if (!target) return;  // the context has said why
    const Value asValue = Ref<Object>(target);
    auto fitting = PointerFromValue<T*>(asValue);
    // No conversion and a null pointer both count as a mismatch. For component types the message
    // adds that the named object has none.
    if (!fitting || !*fitting) {
      return c.Fault("'" + text + "' is not a " + std::string(TypeNameOf<T>()) +
                     (std::derived_from<T, Component> ? " and has none" : ""));
    }
    r.Reset(*fitting);
  }
};

// Elements are handled through T&, so std::vector<bool>, whose elements are proxies, cannot be a
// field.
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr std::string_view kKind = "list";
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& c) {
    d.resize(s.size());
    // Goes through the element codec instead of assigning the whole vector, so that references
    // inside the elements are remapped.
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], c);
  }
  static Json Write(const std::vector<T>& v, const WriteContext& c) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e, c));
    return a;
  }
  static void Read(std::vector<T>& v, const Json& j, ReadContext& c) {
    if (!j.is_array()) return c.Fault("expected a list, got " + detail::Shown(j));
    // The new list is built aside and replaces the old one whole; nothing of the old elements is
    // merged in. A faulty element keeps its default and the rest are still read: [1, "x", 3] into
    // a list of int gives 1, 0, 3 and one fault, raised while "[1]" is pushed.
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Push and Pop must stay paired, or later faults would carry the wrong place.
      c.Push("[" + std::to_string(i) + "]");
      FieldCodec<T>::Read(out[i], j[i], c);
      c.Pop();
    }
    v = std::move(out);
  }
};

// A plain record with a Describe function: a JSON object of its fields, read by name.
template <detail::Record T>
struct FieldCodec<T> {
  static constexpr std::string_view kKind = "record";
  static void Copy(T& d, const T& s, const CopyContext& c) {
    CopyListedFields(d, const_cast<T&>(s), c);
  }
  static Json Write(const T& v, const WriteContext& c) {
    Json o = Json::object();
    // Describe is not const, so listing the fields needs a mutable record; the write functions
    // take the values as const.
    Schema s = FieldsOf(const_cast<T&>(v));
    for (const auto& f : s.Fields()) o[std::string(f.name)] = f.type->write(f.value, c);
    return o;
  }
  static void Read(T& v, const Json& j, ReadContext& c) {
    if (!j.is_object()) return c.Fault("expected a record {...}, got " + detail::Shown(j));
    Schema s = FieldsOf(v);
    // Walks the JSON members rather than the schema, so a field the JSON does not mention keeps
    // the value it had. Unknown names are skipped, or faulted when the context rejects them.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Schema::FieldEntry* f = s.FindField(it.key());
      if (!f) {
        if (c.rejectUnknownMembers) c.Fault("unknown field '" + it.key() + "'");
        continue;
      }
      c.Push(it.key());
      f->type->read(f->value, it.value(), c);
      c.Pop();
    }
    // Comes after the loop so that it sees the record's final values, including fields the JSON
    // left out.
    CheckMarkedFields(s, c);
  }
};

// Constant arguments of callback entries.
template <>
struct FieldCodec<Value> {
  static constexpr std::string_view kKind = "argument";
  // A Value can hold a Ref<Object>, so it has its own Copy that takes the context, not plain
  // assignment.
  static void Copy(Value& d, const Value& s, const CopyContext& c);
  static Json Write(const Value& v, const WriteContext& c);
  static void Read(Value& v, const Json& j, ReadContext& c);
};

}  // namespace engine
