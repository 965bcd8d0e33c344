/*
 * Writes the state of the live scenes as one JSON value. DumpScenes walks the roots of each scene,
 * and DumpObject appends an entry per object to a flat list, parent before children. Component
 * fields are written by their own type's writer, with a DumpWriteContext to spell out references.
 * Numbers are shortened once, over the finished list, so poses and field values get the same
 * treatment.
 */
#include "platform/scene/scene_dump.h"

#include "platform/core/field_codecs.h"
#include "platform/scene/template_library.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Spells a reference by what it points at: an object by its path or template name, a component by
// its owner's text plus "#" and its type name, and anything else as the base class does.
class DumpWriteContext final : public WriteContext {
 public:
  explicit DumpWriteContext(const TemplateLibrary* templates) : templates_(templates) {}

  std::string RefText(const Object& target) const override {
    if (auto* o = dynamic_cast<const SceneObject*>(&target)) return ObjectText(*o);
    if (auto* c = dynamic_cast<const Component*>(&target))
      return ObjectText(c->Owner()) + "#" + std::string(c->TypeName());
    return WriteContext::RefText(target);
  }

 private:
  std::string ObjectText(const SceneObject& o) const {
    // Without a template library there is no name to look up, so a template object falls back to
    // its plain path, as does one whose root the library doesn't list.
    if (!o.IsTemplate() || !templates_) return "@" + o.Path();
    const SceneObject& root = o.GetTransform().Root().Owner();
    const std::string name = templates_->NameOf(root);
    if (name.empty()) return "@" + o.Path();
    const std::string path = o.Path();
    // The template's name takes the place of the root object's name, which the path is expected to
    // start with: in template "Crate" with a root called "Box", the path "Box/Lid" becomes
    // "@template:Crate/Lid".
    return "@template:" + name + (&root == &o ? "" : path.substr(root.Name().size()));
  }
  const TemplateLibrary* templates_;
};

// Floats widened to double print as 0.10000000149011612; the float's own shortest text does not.
void ShortenNumbers(Json& j) {
  // Works in place and leaves integers, texts and flags alone. A float 0.1 held as a double is
  // formatted as "0.1" and parsed again, giving the double that prints that way.
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d == 0) j = 0.0;  // no "-0.0"
    // A double field beyond the float range keeps its own text.
    else if (detail::NumberFits<float>(j)) j = std::strtod(fmt::format("{}", static_cast<float>(d)).c_str(), nullptr);
  } else if (j.is_structured()) {
    for (Json& e : j) ShortenNumbers(e);
  }
}

// Poses come out of float arithmetic (50 degrees reads back as 50.000015); a dump shows them to
// 1e-4 so runs diff on what moved, not on rounding.
Json PoseText(vec3 v, bool angles) {
  Json a = Json::array();
  for (int i = 0; i < 3; ++i) {
    double x = std::round(static_cast<double>(v[i]) * 1e4) / 1e4;
    // Rounding can lift 359.99996 to 360, which is the same pose as 0; without this step two equal
    // poses could show up as a difference.
    if (angles && x >= 360) x -= 360;
    a.push_back(x);
  }
  return a;
}

void DumpObject(const SceneObject& o, const std::string& scene, const WriteContext& ctx, Json& out) {
  const Transform& t = o.GetTransform();
  Json entry = Json::object();
  entry["scene"] = scene;
  entry["path"] = o.Path();
  entry["active"] = o.ActiveSelf();
  entry["activeInHierarchy"] = o.ActiveInHierarchy();
  entry["position"] = PoseText(t.Position(), false);
  entry["rotation"] = PoseText(t.EulerAngles(), true);
  Json components = Json::array();
  for (const auto& c : o.Components()) {
    if (c.get() == &t) continue;  // its pose is given above
    Json cj = Json::object();
    cj["type"] = c->TypeName();
    cj["enabled"] = c->Enabled();
    // The schema lists each field's name, value and type, so new component fields appear in the
    // dump without a change here.
    Schema s = FieldsOf(*c);
    for (const auto& f : s.Fields()) cj[std::string(f.name)] = f.type->write(f.value, ctx);
    components.push_back(std::move(cj));
  }
  entry["components"] = std::move(components);
  out.push_back(std::move(entry));
  // Inactive children are visited too; the two active flags tell them apart.
  for (const Transform* child : t.Children()) DumpObject(child->Owner(), scene, ctx, out);
}

}  // namespace

Json DumpScenes(const World& world, const TemplateLibrary* templates) {
  DumpWriteContext ctx(templates);
  Json objects = Json::array();
  for (const Scene* scene : world.LiveScenes())
    for (const Transform* root : scene->Roots()) DumpObject(root->Owner(), scene->Name(), ctx, objects);
  ShortenNumbers(objects);
  Json out = Json::object();
  out["activeScene"] = world.ActiveScene().Name();
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace engine
