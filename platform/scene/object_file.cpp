/*
 * Turns a parsed scene or template into live objects in two passes. Build creates the hierarchy,
 * records names and ids, and queues each component's JSON; ReadFields then fills the components'
 * fields, so a reference may name an object that stands later in the file. One Context carries
 * both passes: it collects the faults, and Resolve looks targets up in what Build recorded. Build
 * has to come first, and Discard removes the objects when the caller gives the file up.
 */
#include "platform/scene/object_file.h"

#include "platform/core/field_codecs.h"
#include "platform/core/world.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/template_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>

namespace engine {
namespace {

// Deeper hierarchies than this are taken for a broken file rather than walked.
constexpr int kMaxDepth = 100;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// Acts as the ReadContext given to the field codecs, so their faults join those of the hierarchy
// in one list, and ResolveRef can look references up among this file's objects.
class ObjectFileReader::Context final : public ReadContext {
 public:
  Context(TemplateLibrary& library, std::string shownName, Kind kind)
      : library_(library), world_(library.GetWorld()), registry_(library.Registry()),
        shown_(std::move(shownName)), kind_(kind) {}

  Object* ResolveRef(std::string_view text) override { return Resolve(text, *this); }
  bool HasScene(std::string_view name) const override {
    std::error_code ec;
    return IsSafeAssetName(name) &&
           std::filesystem::is_regular_file(library_.AssetsRoot() / "scenes" / (std::string(name) + ".json"), ec);
  }

  void Build(const Json& file, Scene& scene) {
    // A template file is one object with no wrapper around it, while a scene file holds a list of
    // roots.
    if (kind_ == Kind::Template) {
      BuildObject(file, scene, nullptr, "", 0, 0);
      return;
    }
    if (!file.is_object()) return Fault(shown_ + ": expected {\"objects\": [...]}, got " + detail::Shown(file));
    for (auto it = file.begin(); it != file.end(); ++it)
      if (it.key() != "objects") Fault(shown_ + ": unknown member " + Quoted(it.key()) + "; a scene has only \"objects\"");
    const auto objects = file.find("objects");
    if (objects == file.end()) return Fault(shown_ + ": \"objects\" is missing");
    if (!objects->is_array()) return Fault(shown_ + ": \"objects\": expected a list, got " + detail::Shown(*objects));
    for (size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], scene, nullptr, "", i, 0);
  }

  void ReadFields() {
    for (const Pending& p : pending_) {
      Component* c = p.component.Get();
      if (!c) continue;
      Schema schema = FieldsOf(*c);
      Push(p.where);
      for (auto it = p.node->begin(); it != p.node->end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const Schema::FieldEntry* field = schema.FindField(it.key());
        if (!field) {
          Fault("unknown field " + Quoted(it.key()) + FieldList(schema));
          continue;
        }
        Push(it.key());
        // The count before the read tells whether this field added a fault; a list that did not
        // read has been reported and is not looked at further.
        const size_t before = Faults().size();
        field->type->read(field->value, it.value(), *this);
        if (field->type->kind == "callback list" && Faults().size() == before) CheckOperations(it.value());
        Pop();
      }
      CheckMarkedFields(schema, *this);
      Pop();
    }
  }

  // Clearing pending_ makes a later ReadFields do nothing. The faults stay, so Ok goes on
  // answering false for a file that had some.
  void Discard() {
    for (const Ref<SceneObject>& r : roots_)
      if (SceneObject* o = r.Get()) world_.DestroyNow(*o);
    roots_.clear();
    pending_.clear();
  }

  std::vector<SceneObject*> Roots() const {
    std::vector<SceneObject*> out;
    for (const Ref<SceneObject>& r : roots_)
      if (SceneObject* o = r.Get()) out.push_back(o);
    return out;
  }

 private:
  struct Pending {
    Ref<Component> component;
    // Points into the Json passed to Build, which has to stay alive and unchanged until ReadFields
    // is done.
    const Json* node;
    std::string where;  // "file: object 'A/B': Type"
  };
  // Siblings may share a name; `count` lets FindObject refuse such a name, so `first` is followed
  // only while it is the one match.
  struct Named {
    SceneObject* first = nullptr;
    int count = 0;
  };

  static std::string FieldList(const Schema& schema) {
    if (schema.Fields().empty()) return " (this type has no fields)";
    std::string list;
    for (const auto& f : schema.Fields()) list += (list.empty() ? "" : ", ") + std::string(f.name);
    return " (its fields: " + list + ")";
  }

  // The parent's address and the name, as one hash key.
  static std::string Key(const Transform* parent, std::string_view name) {
    // The address has a fixed length, so no two different pairs of parent and name give the same
    // key. A null parent is the key of the file's roots.
    std::string key(sizeof parent, '\0');
    std::memcpy(key.data(), &parent, sizeof parent);
    key += name;
    return key;
  }

  // Reads one member of an object through its codec; true when it was read without fault.
  // The location text is only made for a fault: most members have none.
  template <class T>
  bool ReadMember(T& out, const Json& value, const std::string& where, std::string_view member) {
    // A context of its own shows whether this member failed, whatever faults the file had before
    // it.
    ReadContext scratch;
    FieldCodec<T>::Read(out, value, scratch);
    for (const std::string& f : scratch.Faults()) Fault(where + ": " + std::string(member) + ": " + f);
    return scratch.Faults().empty();
  }

  // Creates one object, then its components and children by recursion. A fault in a member is
  // reported and the next member is still read, so the object may be left partly filled; the
  // caller learns of it through Ok.
  void BuildObject(const Json& node, Scene& scene, Transform* parent, const std::string& parentPath,
                   size_t index, int depth) {
    // Locates the object until its name is known, as in "objects[0]" or, below Menu,
    // "Menu/children[2]".
    const std::string slot = !parentPath.empty()      ? fmt::format("{}/children[{}]", parentPath, index)
                             : kind_ == Kind::Scene ? fmt::format("objects[{}]", index)
                                                    : std::string("(the root)");
    // Roots have depth 0, so an object at depth 100 is built and its children, at 101, are
    // refused.
    if (depth > kMaxDepth) return Fault(fmt::format("{}: object {}: nested deeper than {} levels", shown_, slot, kMaxDepth));
    if (!node.is_object()) return Fault(fmt::format("{}: {}: expected an object {{...}}, got {}", shown_, slot, detail::Shown(node)));

    std::string name;
    const auto nameIt = node.find("name");
    std::string path = slot;
    // A missing, empty or non-text name does not stop the build: the object goes on with an empty
    // name and its slot as its path, so faults further down can still be located, for example at
    // "objects[0]/children[1]".
    if (nameIt == node.end()) {
      Fault(fmt::format("{}: object {}: \"name\" is missing", shown_, slot));
    } else if (!nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
      Fault(fmt::format("{}: object {}: name: expected a text, got {}", shown_, slot, detail::Shown(*nameIt)));
    } else {
      name = nameIt->get<std::string>();
      path = parentPath.empty() ? name : parentPath + "/" + name;
      if (name.find('/') != std::string::npos)
        Fault(fmt::format("{}: object '{}': a name cannot hold '/', which separates path parts", shown_, path));
    }
    const std::string where = fmt::format("{}: object '{}'", shown_, path);

    bool active = true;
    if (const auto it = node.find("active"); it != node.end()) ReadMember(active, *it, where, "active");

    const bool isRoot = parent == nullptr;
    // Scene roots are held, with the file's flag, until every field of the file is read.
    const bool held = isRoot && kind_ == Kind::Scene;
    // The order keeps the file's flag from applying to a scene root that is not held: it is
    // created inactive, then held, then given the flag.
    SceneObject& o = world_.CreateObjectIn(scene, name, parent, held ? false : active);
    if (held) {
      world_.HoldActivation(o);
      o.SetActive(active);
    }
    // Recorded before the members are read, so that Discard can reach the root if an exception
    // ends the build halfway.
    if (isRoot) roots_.push_back(Ref<SceneObject>(o));
    // A repeated name raises the count and is no fault by itself; it becomes one when a reference
    // goes through it.
    Named& named = names_[Key(parent, name)];
    if (named.count++ == 0) named.first = &o;

    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const Json& value = it.value();
      auto at = [&] { return where + ": " + key; };
      if (key == "name" || key == "active") {
        continue;
      } else if (key == "id") {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
          Fault(at() + ": expected a text, got " + detail::Shown(value));
        } else if (!ids_.emplace(value.get<std::string>(), Ref<SceneObject>(o)).second) {
          // The first object keeps the id, since emplace leaves an existing entry alone.
          Fault(at() + ": " + Quoted(value.get<std::string>()) + " is already the id of another object");
        }
      } else if (key == "tag") {
        std::string tag;
        if (!ReadMember(tag, value, where, key)) continue;
        if (!world_.Layers().HasTag(tag)) Fault(at() + ": " + Quoted(tag) + " is not one of the tags in project.json");
        else o.SetTag(tag);
      } else if (key == "layer") {
        std::string layer;
        if (!ReadMember(layer, value, where, key)) continue;
        const int layerIndex = world_.Layers().NameToLayer(layer);
        if (layerIndex < 0) Fault(at() + ": no layer is named " + Quoted(layer) + " in project.json");
        else o.SetLayer(layerIndex);
      } else if (key == "position") {
        // A failed read leaves the object's transform as it was.
        vec3 v{0, 0, 0};
        if (ReadMember(v, value, where, key)) o.GetTransform().SetLocalPosition(v);
      } else if (key == "rotation") {
        vec3 v{0, 0, 0};
        if (ReadMember(v, value, where, key)) o.GetTransform().SetLocalEulerAngles(v);
      } else if (key == "scale") {
        vec3 v{1, 1, 1};
        if (ReadMember(v, value, where, key)) o.GetTransform().SetLocalScale(v);
      } else if (key == "components") {
        if (!value.is_array()) {
          Fault(at() + ": expected a list, got " + detail::Shown(value));
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i) BuildComponent(value[i], o, where, i);
      } else if (key == "children") {
        if (!value.is_array()) {
          Fault(at() + ": expected a list, got " + detail::Shown(value));
          continue;
        }
        for (size_t i = 0; i < value.size(); ++i)
          BuildObject(value[i], scene, &o.GetTransform(), path, i, depth + 1);
      } else {
        Fault(where + ": unknown member " + Quoted(key) +
              " (an object has name, id, active, tag, layer, position, rotation, scale, components, children)");
      }
    }
  }

  // Attaches the component now and leaves its fields to ReadFields. Faults before AddComponent add
  // nothing to the object.
  void BuildComponent(const Json& node, SceneObject& o, const std::string& where, size_t index) {
    const std::string slot = fmt::format("{}: components[{}]", where, index);
    if (!node.is_object()) return Fault(slot + ": expected {\"type\": ..., fields...}, got " + detail::Shown(node));
    const auto typeIt = node.find("type");
    if (typeIt == node.end()) return Fault(slot + ": \"type\" is missing");
    if (!typeIt->is_string()) return Fault(slot + ": type: expected a text, got " + detail::Shown(*typeIt));
    const std::string& type = typeIt->get_ref<const std::string&>();
    // The registry's own entry for Transform has no factory, so Create would return null and the
    // fault would call the type unknown.
    if (type == Transform::kTypeName)
      return Fault(slot + ": every object has its Transform; give \"position\", \"rotation\" and \"scale\" on the object");
    std::unique_ptr<Component> made = registry_.Create(type);
    if (!made) return Fault(slot + ": unknown component type " + Quoted(type));
    bool enabled = true;
    if (const auto it = node.find("enabled"); it != node.end()) ReadMember(enabled, *it, where + ": " + type, "enabled");
    Component& c = o.AddComponent(std::move(made));
    if (!enabled) c.SetEnabled(false);
    pending_.push_back({Ref<Component>(c), &node, where + ": " + type});
  }

  // Every entry of a callback list must name an operation its target has.
  void CheckOperations(const Json& list) {
    ReadContext quiet;  // the entries' targets have been reported already if they do not resolve
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      const auto target = e.find("target");
      const auto method = e.find("method");
      if (target == e.end() || !target->is_string() || method == e.end() || !method->is_string()) continue;
      Object* t = Resolve(target->get<std::string>(), quiet);
      if (!t) continue;
      const std::string& name = method->get_ref<const std::string&>();
      // Describe is run here to collect the forms of this one operation; an empty list means the
      // target has none of that name.
      Schema ops(t, Schema::Collect::Methods, name);
      t->Describe(ops);
      Push(fmt::format("[{}]", i));
      if (ops.Methods().empty()) Fault("method: " + t->DebugName() + " has no operation " + Quoted(name));
      else if (const auto arg = e.find("arg"); arg != e.end() && !arg->is_null()) CheckArgument(ops, *t, *arg);
      Pop();
    }
  }

  // A constant goes to the operation's form of one argument, or else to its form of none, which
  // ignores it (as InvokeMethod chooses); it must be a value that form takes.
  void CheckArgument(const Schema& ops, const Object& target, const Json& arg) {
    // With forms of zero and two arguments the constant is accepted and ignored; with a form of
    // two alone it is a fault, as `one` is null and `none` false.
    const Schema::MethodEntry* one = nullptr;
    bool none = false;
    for (const auto& m : ops.Methods()) {
      if (m.arity == 1 && !one) one = &m;
      none = none || m.arity == 0;
    }
    if (!one) {
      if (!none)
        Fault("arg: " + target.DebugName() + ": operation " + Quoted(ops.Methods().front().name) +
              " takes more than one argument; a scene can give it one at most");
      return;
    }
    ReadContext quiet;  // a value that does not read has been reported with the field
    Value value;
    // A text that starts with '@' is checked as the object it refers to, not as a string.
    if (arg.is_string() && arg.get_ref<const std::string&>().starts_with('@')) {
      Object* o = Resolve(arg.get_ref<const std::string&>(), quiet);
      if (!o) return;
      value = Ref<Object>(o);
    } else {
      FieldCodec<Value>::Read(value, arg, quiet);
      if (!quiet.Faults().empty()) return;
    }
    if (!one->takes(std::span<const Value>(&value, 1)))
      Fault("arg: " + target.DebugName() + ": operation " + Quoted(one->name) + " takes " +
            std::string(one->firstArgKind) + ", not " + ValueText(value));
  }

  // A reference text to its target; faults go to `sink`.
  Object* Resolve(std::string_view text, ReadContext& sink) {
    if (!text.starts_with('@')) {
      sink.Fault(Quoted(text) + " is not a reference (references start with '@')");
      return nullptr;
    }
    const std::string_view body = text.substr(1);
    // A colon marks an asset when no '/' or '#' comes before it: "@material:Red" is one, while in
    // "@Menu/a:b" the colon belongs to an object's name.
    if (const size_t colon = body.find(':'); colon != std::string_view::npos && body.find_first_of("/#") > colon) {
      const std::string_view kind = body.substr(0, colon);
      const std::string_view name = body.substr(colon + 1);
      if (kind == "template") return library_.Get(name, sink);
      AssetLibrary* assets = library_.Assets();
      if (!assets) {
        sink.Fault(Quoted(text) + ": no asset library is running");
        return nullptr;
      }
      return assets->Get(kind, name, sink);
    }
    // Starting at 1 skips the '#' that opens an id: in "#door#Light" the search finds position 5,
    // leaving "#door" and the type "Light".
    const size_t hash = body.find('#', 1);
    const std::string_view objectPart = body.substr(0, hash);
    SceneObject* target = FindObject(text, objectPart, sink);
    if (!target || hash == std::string_view::npos) return target;

    const std::string_view type = body.substr(hash + 1);
    // Separates a type that is not registered, such as a misspelt one, from a known type the
    // object lacks.
    if (!registry_.Knows(type)) {
      sink.Fault(Quoted(text) + ": no component type is named " + Quoted(type));
      return nullptr;
    }
    // The first component that is the type or derives from it wins, in the object's own order.
    for (const auto& c : target->Components())
      if (registry_.IsA(c->TypeName(), type)) return c.get();
    sink.Fault(Quoted(text) + ": " + Quoted(target->Path()) + " has no " + std::string(type) + " component");
    return nullptr;
  }

  // Finds an object by id, by a path from an id, or by a path from the file's top. In a scene the
  // first part names a root; in a template the path starts below the root, and "." is the root
  // itself.
  SceneObject* FindObject(std::string_view text, std::string_view objectPart, ReadContext& sink) {
    std::string_view path = objectPart;
    const Transform* from = nullptr;  // nullptr: the file's roots
    if (objectPart.starts_with('#')) {
      const size_t slash = objectPart.find('/');
      // In "#door/Handle" the slash is at 5, so 4 characters after the '#' give "door" and the
      // path left is "Handle".
      const std::string id(objectPart.substr(1, slash == std::string_view::npos ? slash : slash - 1));
      const auto it = ids_.find(id);
      if (it == ids_.end() || !it->second) {
        sink.Fault(Quoted(text) + ": no object in this file has the id " + Quoted(id));
        return nullptr;
      }
      if (slash == std::string_view::npos) return it->second.Get();
      from = &it->second->GetTransform();
      path = objectPart.substr(slash + 1);
    } else if (kind_ == Kind::Template) {
      if (roots_.empty() || !roots_.front()) {
        sink.Fault(Quoted(text) + ": the template has no root");
        return nullptr;
      }
      if (path == ".") return roots_.front().Get();
      from = &roots_.front()->GetTransform();
    }
    if (path.empty()) {
      sink.Fault(Quoted(text) + ": names no object");
      return nullptr;
    }
    SceneObject* found = nullptr;
    size_t start = 0;
    // For "Door/Handle" the first round looks up Door under `from` and the second Handle under
    // Door. The bound start <= size lets a trailing slash give an empty part, which is a fault.
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string_view part = path.substr(start, end - start);
      const auto it = names_.find(Key(from, part));
      const std::string under = from ? " under " + Quoted(from->Owner().Path()) : std::string(" at the top");
      if (part.empty() || it == names_.end() || !it->second.first) {
        sink.Fault(Quoted(text) + ": there is no object " + Quoted(part) + under);
        return nullptr;
      }
      // Tested at each step, so an ambiguous ancestor is refused as well as an ambiguous target.
      if (it->second.count > 1) {
        sink.Fault(Quoted(text) + ": " + std::to_string(it->second.count) + " objects are named " + Quoted(part) +
                   under + "; give the one meant an \"id\" and refer to it as '@#id'");
        return nullptr;
      }
      found = it->second.first;
      from = &found->GetTransform();
      start = end + 1;
    }
    return found;
  }

  TemplateLibrary& library_;
  World& world_;
  const ComponentRegistry& registry_;
  std::string shown_;
  Kind kind_;
  std::vector<Ref<SceneObject>> roots_;
  std::vector<Pending> pending_;
  std::unordered_map<std::string, Ref<SceneObject>> ids_;
  std::unordered_map<std::string, Named> names_;  // by parent and name
};

ObjectFileReader::ObjectFileReader(TemplateLibrary& library, std::string shownName, Kind kind)
    : ctx_(std::make_unique<Context>(library, std::move(shownName), kind)) {}
// Defined here because deleting the Context held by the unique_ptr needs the complete type, which
// the header does not have to give.
ObjectFileReader::~ObjectFileReader() = default;

namespace {

// A reader fault rather than a file fault; it still must not take the game down.
template <class F>
void ReportingFailures(ReadContext& ctx, F&& body) {
  // The exception becomes a fault, so Ok turns false; objects built before it stay until Discard.
  try {
    body();
  } catch (const std::exception& e) {
    ctx.Fault(std::string("unexpected failure while reading: ") + e.what());
  }
}

}  // namespace

void ObjectFileReader::Build(const Json& file, Scene& scene) {
  ReportingFailures(*ctx_, [&] { ctx_->Build(file, scene); });
}
void ObjectFileReader::ReadFields() {
  ReportingFailures(*ctx_, [&] { ctx_->ReadFields(); });
}
bool ObjectFileReader::Ok() const { return ctx_->Faults().empty(); }
const std::vector<std::string>& ObjectFileReader::Faults() const { return ctx_->Faults(); }
std::vector<SceneObject*> ObjectFileReader::Roots() const { return ctx_->Roots(); }
void ObjectFileReader::Discard() { ctx_->Discard(); }

}  // namespace engine
