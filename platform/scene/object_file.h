#pragma once

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TemplateLibrary;

// Builds the objects of one scene or template file in two passes: first every object and
// component (no hook runs: scene roots are built inactive and template objects are never
// active), then every field, so that references resolve against the complete set of objects.
// Every fault names the file, the object path and the field. Format at the end of this header.
class ObjectFileReader {
 public:
  enum class Kind { Scene, Template };

  ObjectFileReader(TemplateLibrary& library, std::string shownName, Kind kind);
  ~ObjectFileReader();
  ObjectFileReader(const ObjectFileReader&) = delete;
  ObjectFileReader& operator=(const ObjectFileReader&) = delete;

  // Pass 1: the objects and their components, as roots of `scene`. `file` must outlive
  // ReadFields.
  void Build(const Json& file, Scene& scene);
  // Pass 2: every component field, references included.
  void ReadFields();

  bool Ok() const;
  const std::vector<std::string>& Faults() const;
  std::vector<SceneObject*> Roots() const;
  // Destroys everything built (after faults); no hook runs, since nothing was created.
  void Discard();

 private:
  class Context;
  std::unique_ptr<Context> ctx_;
};

}  // namespace engine

// File forms:
//   scene     {"objects": [object, ...]}
//   template  object (the template's root)
//   object    {"name": text, "id"?: text, "active"?: bool, "tag"?: text, "layer"?: layer name,
//              "position"?: [x, y, z], "rotation"?: Euler degrees [x, y, z], "scale"?: [x, y, z],
//              "components"?: [{"type": T, "enabled"?: bool, <field>: <value>, ...}, ...],
//              "children"?: [object, ...]}
// Reference texts:
//   "@A/B/C"          by names, from a root of the scene; in a template, from below its root,
//                     and "@." is the template's root itself. A name shared by two siblings is
//                     a fault: give the object an "id".
//   "@#id", "@#id/B"  the object whose "id" is given in the same file, or one below it.
//   "<either>#Type"   that object's first component of the type or of a type derived from it.
//   "@template:Name"  the root of assets/templates/Name.json, loaded once into the template store.
//   "@kind:Name"      an asset of the asset library ("controller", "material", "sprite", ...).
// A ':' before any '/' or '#' marks an asset reference; objects whose names hold ':' or '#' are
// referred to by id.
