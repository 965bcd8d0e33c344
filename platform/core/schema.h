#pragma once

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Task;

// Ordered, so records and dumps keep their members in declaration order.
using Json = nlohmann::ordered_json;

// Maps the objects of a copied hierarchy to their copies; everything else maps to itself.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual Object* Remap(Object* original) const { return original; }
};

// Where field values come from (a scene file, a stored record) and where faults go. Every
// fault carries the location of the value: the pushed parts, such as field names and indices.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  void Fault(std::string_view message);
  const std::vector<std::string>& Faults() const { return faults_; }
  void Push(std::string part) { path_.push_back(std::move(part)); }
  void Pop() { path_.pop_back(); }
  std::string Where() const;

  // Text of the form "@..." to an engine object, or nullptr with a fault.
  virtual Object* ResolveRef(std::string_view text);
  // The index of a named layer, or -1.
  virtual int LayerIndex(std::string_view name) const;
  // Whether a scene of that name can be loaded; only scene and template files know.
  virtual bool HasScene(std::string_view) const { return true; }
  // Scene files reject members no field has; stored records ignore them.
  bool rejectUnknownMembers = true;

 private:
  std::vector<std::string> path_;
  std::vector<std::string> faults_;
};

// How references and layers are written out.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual std::string RefText(const Object& target) const;
  virtual std::string LayerName(int layer) const;
};

// Copy, write and read for one kind of field value, behind plain function pointers so that a
// schema entry stays three words.
struct FieldType {
  std::string_view kind;
  void (*copy)(void* dst, const void* src, const CopyContext& ctx);
  Json (*write)(const void* src, const WriteContext& ctx);
  void (*read)(void* dst, const Json& value, ReadContext& ctx);
};

template <class T>
struct FieldCodec;  // one specialisation per kind of value, in field_codecs.h

template <class T>
const FieldType& FieldTypeOf();

// Starts a timed task returned by an operation called by name (the frame loop provides it).
void StartTaskOn(Object& owner, Task&& task);

// The listing of one component's (or record's) designer fields and named operations, made by
// its Describe function. Fields point into the described instance; operations are bound to it.
class Schema {
 public:
  enum class Collect { Fields, Methods, All };

  struct FieldEntry {
    std::string_view name;
    void* value;
    const FieldType* type;
    bool required = false;    // a reference, list or text the component cannot work without
    bool namesScene = false;  // a text that names a scene to load
  };
  // Marks of the field just listed: `s.Field("NMA", NMA).Required();`.
  class FieldMarks {
   public:
    explicit FieldMarks(FieldEntry* entry) : entry_(entry) {}
    // The scene checker reports the field when a file leaves it empty (no reference, no
    // entry in a list, or no text).
    FieldMarks& Required() {
      if (entry_) entry_->required = true;
      return *this;
    }
    // The scene checker reports the field when its text, if any, names no scene.
    FieldMarks& NamesScene() {
      if (entry_) entry_->namesScene = true;
      return *this;
    }

   private:
    FieldEntry* entry_;
  };
  struct MethodEntry {
    std::string_view name;
    int arity;
    std::function<void(std::span<const Value>)> call;
    // Whether `call` would take these `arity` values, so a scene's constant can be checked at load.
    bool (*takes)(std::span<const Value>);
    std::string_view firstArgKind;  // what the first argument takes, for faults; empty without one
  };

  explicit Schema(Object* owner = nullptr, Collect what = Collect::All, std::string_view onlyMethod = {})
      : owner_(owner), what_(what), onlyMethod_(onlyMethod) {}

  template <class T>
  FieldMarks Field(std::string_view name, T& value) {
    if (what_ == Collect::Methods) return FieldMarks(nullptr);
    fields_.push_back({name, &value, &FieldTypeOf<T>()});
    return FieldMarks(&fields_.back());
  }

  template <class C, class R, class... P>
  void Method(std::string_view name, R (C::*fn)(P...)) {
    AddMethod<C, R, P...>(name, fn);
  }
  template <class C, class R, class... P>
  void Method(std::string_view name, R (C::*fn)(P...) const) {
    AddMethod<C, R, P...>(name, fn);
  }

  const std::vector<FieldEntry>& Fields() const { return fields_; }
  const std::vector<MethodEntry>& Methods() const { return methods_; }
  const FieldEntry* FindField(std::string_view name) const;

 private:
  template <class P>
  struct Arg;

  template <class C, class R, class... P, class Fn>
  void AddMethod(std::string_view name, Fn fn);

  template <class C, class R, class... P, class Fn, size_t... I>
  static void Call(C* self, Fn fn, std::string_view name, std::span<const Value> args,
                   std::index_sequence<I...>);

  template <class... P>
  static bool Takes(std::span<const Value> args);

  Object* owner_;
  Collect what_;
  std::string_view onlyMethod_;
  std::vector<FieldEntry> fields_;
  std::vector<MethodEntry> methods_;
};

// The fields of a component or a record.
template <class T>
Schema FieldsOf(T& described) {
  Schema s(nullptr, Schema::Collect::Fields);
  described.Describe(s);
  return s;
}

// Reports the marked fields of a component or record just read whose values break their marks
// (required and empty, or naming no scene).
void CheckMarkedFields(const Schema& schema, ReadContext& ctx);

// Copies every listed field of `src` onto `dst`, which must be of the same type.
template <class T>
void CopyListedFields(T& dst, T& src, const CopyContext& ctx) {
  Schema d = FieldsOf(dst);
  Schema s = FieldsOf(src);
  for (size_t i = 0; i < d.Fields().size() && i < s.Fields().size(); ++i)
    d.Fields()[i].type->copy(d.Fields()[i].value, s.Fields()[i].value, ctx);
}

// Calls the named operation of `target` that takes as many arguments as given (a designer
// constant or the values an invoked list hands on); with none fitting, one taking no argument.
// Returns false, and logs, when the target has no such operation.
bool InvokeMethod(Object& target, std::string_view name, std::span<const Value> args);

// --- implementation

template <class P>
struct Schema::Arg {
  using U = std::remove_cvref_t<P>;
  static constexpr bool kObjectRef = std::is_reference_v<P> && std::derived_from<U, Object>;
  using Stored = std::conditional_t<kObjectRef, U*, U>;

  static std::optional<Stored> From(const Value& v) {
    if constexpr (kObjectRef) {
      auto p = PointerFromValue<U*>(v);
      if (!p || !*p) return std::nullopt;
      return *p;
    } else if constexpr (std::is_pointer_v<U>) {
      return PointerFromValue<U>(v);
    } else if constexpr (requires(U u) { u.Get(); }) {
      auto p = PointerFromValue<decltype(std::declval<U>().Get())>(v);
      if (!p) return std::nullopt;
      return U(*p);
    } else {
      return FromValue<U>(v);
    }
  }
  static decltype(auto) Pass(Stored& s) {
    if constexpr (kObjectRef) return (*s);
    else return (s);
  }
};

template <class C, class R, class... P, class Fn>
void Schema::AddMethod(std::string_view name, Fn fn) {
  if (what_ == Collect::Fields) return;
  if (!onlyMethod_.empty() && name != onlyMethod_) return;
  C* self = dynamic_cast<C*>(owner_);
  if (!self) return;
  std::string_view firstArgKind;
  if constexpr (sizeof...(P) > 0) firstArgKind = ArgumentKind<std::tuple_element_t<0, std::tuple<P...>>>();
  methods_.push_back({name, static_cast<int>(sizeof...(P)),
                      [self, fn, name](std::span<const Value> args) {
                        Call<C, R, P...>(self, fn, name, args, std::index_sequence_for<P...>{});
                      },
                      &Takes<P...>, firstArgKind});
}

template <class... P>
bool Schema::Takes(std::span<const Value> args) {
  if (args.size() != sizeof...(P)) return false;
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (Arg<P>::From(args[I]).has_value() && ...);
  }(std::index_sequence_for<P...>{});
}

template <class C, class R, class... P, class Fn, size_t... I>
void Schema::Call(C* self, Fn fn, std::string_view name, std::span<const Value> args,
                  std::index_sequence<I...>) {
  std::tuple<std::optional<typename Arg<P>::Stored>...> converted{Arg<P>::From(args[I])...};
  size_t bad = SIZE_MAX;
  ((bad == SIZE_MAX && !std::get<I>(converted) ? void(bad = I) : void()), ...);
  if (bad != SIZE_MAX)
    throw std::invalid_argument("operation '" + std::string(name) + "' cannot take " +
                                ValueText(args[bad]) + " as argument " + std::to_string(bad + 1));
  if constexpr (std::is_same_v<R, Task>) {
    StartTaskOn(*self, (self->*fn)(Arg<P>::Pass(*std::get<I>(converted))...));
  } else {
    (self->*fn)(Arg<P>::Pass(*std::get<I>(converted))...);
  }
}

}  // namespace engine

#include "platform/core/field_codecs.h"
