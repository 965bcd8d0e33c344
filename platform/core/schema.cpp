/*
 * Turns field values into JSON and back, checks marked fields, and calls operations by name.
 * Describe fills a Schema with entries that point into the live instance, so reading through an
 * entry changes the object itself. Read faults do not throw: they gather in the ReadContext, each
 * prefixed with the path pushed at that moment, and the codecs here then leave the destination as
 * it was. Layer names go through the current world when there is one.
 */
#include "platform/core/schema.h"

#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

#include <cmath>
#include <limits>

namespace engine {

namespace detail {
// A dump longer than 40 bytes is cut to 37 plus three dots, so the result is at most 40.
std::string Shown(const Json& v) {
  std::string text = v.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}
}  // namespace detail

std::string ValueText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Ref<Object>& r) const {
      // The test comes first because dereferencing a none reference throws MissingReference.
      return r ? "'" + r->DebugName() + "'" : std::string("a missing reference");
    }
    std::string operator()(vec2 x) const { return fmt::format("[{}, {}]", x.x, x.y); }
    std::string operator()(vec3 x) const { return fmt::format("[{}, {}, {}]", x.x, x.y, x.z); }
    std::string operator()(vec4 x) const { return fmt::format("[{}, {}, {}, {}]", x.x, x.y, x.z, x.w); }
  };
  return std::visit(Visitor{}, v);
}

// --- contexts

void ReadContext::Fault(std::string_view message) {
  const std::string where = Where();
  faults_.push_back(where.empty() ? std::string(message) : where + ": " + std::string(message));
}

std::string ReadContext::Where() const {
  std::string out;
  // Index parts join without a dot: "units", "[2]", "speed" give "units[2].speed". Parts after the
  // first must not be empty, since front() reads their first character.
  for (const auto& part : path_) {
    if (!out.empty() && part.front() != '[') out += '.';
    out += part;
  }
  return out;
}

Object* ReadContext::ResolveRef(std::string_view text) {
  Fault("'" + std::string(text) + "': references cannot be used here");
  return nullptr;
}

int ReadContext::LayerIndex(std::string_view name) const {
  const World* w = World::CurrentOrNull();
  // Without a world only "Default" is known, at index 0, the slot a new LayerTable gives that
  // name.
  return w ? w->Layers().NameToLayer(name) : (name == "Default" ? 0 : -1);
}

void CheckMarkedFields(const Schema& schema, ReadContext& ctx) {
  for (const Schema::FieldEntry& f : schema.Fields()) {
    if (!f.required && !f.namesScene) continue;
    // Going through the JSON form lets one test serve every kind of field: null, an empty list and
    // an empty text count as empty, while 0 and false do not.
    const Json value = f.type->write(f.value, WriteContext{});
    const std::string field = "field '" + std::string(f.name) + "'";
    const bool empty = value.is_null() || (value.is_array() && value.empty()) ||
                       (value.is_string() && value.get_ref<const std::string&>().empty());
    if (f.required && empty) {
      ctx.Fault(field + " is required and empty; " +
                (value.is_array()    ? "give it at least one entry"
                 : value.is_string() ? "give it a value"
                                     : "give it a reference"));
    } else if (f.namesScene && value.is_string() && !empty) {
      // Empty text does not get here, so an optional scene name may be left blank.
      const std::string& name = value.get_ref<const std::string&>();
      if (!ctx.HasScene(name)) ctx.Fault(field + ": no scene named '" + name + "'");
    }
  }
}

std::string WriteContext::RefText(const Object& target) const {
  if (auto* o = dynamic_cast<const SceneObject*>(&target)) return "@" + o->Path();
  // The part after '#' tells a component from its object: "@Root/Child#Type" against
  // "@Root/Child".
  if (auto* c = dynamic_cast<const Component*>(&target))
    return "@" + c->Owner().Path() + "#" + std::string(c->TypeName());
  return "@" + target.DebugName();
}

std::string WriteContext::LayerName(int layer) const {
  const World* w = World::CurrentOrNull();
  std::string name = w ? std::string(w->Layers().LayerToName(layer)) : std::string();
  // An unnamed layer is written as its index, such as "7", so its bit still shows in the list.
  return name.empty() ? std::to_string(layer) : name;
}

// --- codecs defined out of line

Json FieldCodec<LayerMask>::Write(const LayerMask& m, const WriteContext& c) {
  Json a = Json::array();
  for (int i = 0; i < kLayerCount; ++i)
    if (m.Contains(i)) a.push_back(c.LayerName(i));
  return a;
}

void FieldCodec<LayerMask>::Read(LayerMask& m, const Json& j, ReadContext& c) {
  if (!j.is_array()) return c.Fault("expected a list of layer names, got " + detail::Shown(j));
  // Collected in a local so that a bad entry halfway through the list leaves the old mask whole.
  LayerMask out;
  for (const Json& e : j) {
    if (!e.is_string()) return c.Fault("expected a layer name, got " + detail::Shown(e));
    const int layer = c.LayerIndex(e.get<std::string>());
    if (layer < 0) return c.Fault("no layer is named '" + e.get<std::string>() + "'");
    out.bits |= 1u << layer;
  }
  m = out;
}

namespace {

// Vector arguments: 2, 3 or 4 numbers, each within float range.
void ReadVectorValue(Value& v, const Json& j, ReadContext& c) {
  // The size picks the type and the loop stops at the first bad entry: [1, 2] fills x with (1, 2,
  // 0, 0) and gives a vec2. The range is checked as double, before the conversion to float.
  vec4 x{0, 0, 0, 0};
  bool numbers = j.size() >= 2 && j.size() <= 4;
  for (size_t i = 0; numbers && i < j.size(); ++i) {
    numbers = j[i].is_number() && std::abs(j[i].get<double>()) <= std::numeric_limits<float>::max();
    if (numbers) x[static_cast<glm::length_t>(i)] = j[i].get<float>();
  }
  if (!numbers) return c.Fault("expected a list of 2, 3 or 4 numbers, got " + detail::Shown(j));
  if (j.size() == 2) v = vec2(x);
  else if (j.size() == 3) v = vec3(x);
  else v = x;
}

}  // namespace

void FieldCodec<Value>::Copy(Value& d, const Value& s, const CopyContext& c) {
  // A reference into the copied hierarchy must follow to the copy. A none or destroyed target
  // becomes none without asking Remap.
  if (auto* r = std::get_if<Ref<Object>>(&s)) d = Ref<Object>(r->Get() ? c.Remap(r->Get()) : nullptr);
  else d = s;
}

Json FieldCodec<Value>::Write(const Value& v, const WriteContext& c) {
  struct Visitor {
    const WriteContext& c;
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(int i) const { return i; }
    Json operator()(float f) const { return f; }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const Ref<Object>& r) const { return r ? Json(c.RefText(*r)) : Json(nullptr); }
    Json operator()(vec2 x) const { return FieldCodec<vec2>::Write(x, c); }
    Json operator()(vec3 x) const { return FieldCodec<vec3>::Write(x, c); }
    Json operator()(vec4 x) const { return FieldCodec<vec4>::Write(x, c); }
  };
  return std::visit(Visitor{c}, v);
}

void FieldCodec<Value>::Read(Value& v, const Json& j, ReadContext& c) {
  // The order of the tests matters: range comes before either number conversion, and "@" before
  // plain text. So 3 gives an int, 3.0 a float, "@Root/Child" a reference and "Root" a text. Null
  // gives the empty value, also where a none reference was written.
  if (j.is_null()) v = std::monostate{};
  else if (j.is_boolean()) v = j.get<bool>();
  else if (j.is_number() && !(j.is_number_integer() ? detail::NumberFits<int>(j) : detail::NumberFits<float>(j)))
    c.Fault("number " + detail::Shown(j) + " is out of range");
  else if (j.is_number_integer()) v = j.get<int>();
  else if (j.is_number()) v = static_cast<float>(j.get<double>());
  else if (j.is_string() && j.get_ref<const std::string&>().starts_with("@")) {
    // When the target is not found, v keeps its value and ResolveRef has reported the fault.
    if (Object* target = c.ResolveRef(j.get<std::string>())) v = Ref<Object>(target);
  } else if (j.is_string()) v = j.get<std::string>();
  else if (j.is_array()) ReadVectorValue(v, j, c);
  else c.Fault("expected true, false, a number, a text, a reference or a list of 2 to 4 numbers, got " + detail::Shown(j));
}

// --- schema

const Schema::FieldEntry* Schema::FindField(std::string_view name) const {
  // The returned pointer goes into fields_, so it must not outlive the schema or be kept while
  // more fields are listed.
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

bool InvokeMethod(Object& target, std::string_view name, std::span<const Value> args) {
  // The name filter keeps Describe from building entries for other operations, so the loop below
  // need not compare names.
  Schema s(&target, Schema::Collect::Methods, name);
  target.Describe(s);
  const Schema::MethodEntry* fallback = nullptr;
  for (const auto& m : s.Methods()) {
    // Only the argument count selects the entry, not the types. If a value does not convert, call
    // throws std::invalid_argument and no other entry is tried.
    if (m.arity == static_cast<int>(args.size())) {
      m.call(args);
      return true;
    }
    // Given one value and entries taking none and two, the one taking none runs and the value is
    // dropped. Of several taking none, the last listed wins.
    if (m.arity == 0) fallback = &m;
  }
  if (fallback) {
    fallback->call({});
    return true;
  }
  Log::Error("{} has no operation '{}' taking {} argument{}", target.DebugName(), name, args.size(),
             args.size() == 1 ? "" : "s");
  return false;
}

}  // namespace engine
