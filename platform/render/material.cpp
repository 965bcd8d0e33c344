/*
 * Reads materials from JSON and answers look-ups of their properties by name. FromJson hands each
 * section to ReadMap, which calls one reader per property; every reader works under the key pushed
 * on the context, so that faults can be placed. The getters share one pattern: a missing name
 * gives a fixed default and adds nothing to the maps.
 */
#include "platform/render/material.h"

#include "platform/scene/asset_library.h"

namespace engine {
namespace {

void ReadColor(Color& out, const Json& j, ReadContext& ctx) {
  // Alpha may be left out: [r, g, b] is opaque.
  if (j.is_array() && j.size() == 3) {
    vec3 rgb{};
    FieldTypeOf<vec3>().read(&rgb, j, ctx);
    out = Color(rgb, 1);
  } else {
    FieldTypeOf<vec4>().read(&out, j, ctx);
  }
}

// A refused path is cleared after the fault, so the slot then reads as having no texture.
void ReadTexturePath(std::string& out, const Json& j, ReadContext& ctx) {
  FieldTypeOf<std::string>().read(&out, j, ctx);
  if (!out.empty() && !IsSafeAssetName(out)) {
    ctx.Fault("texture '" + out + "' must be a path inside the assets folder");
    out.clear();
  }
}

// The string form sets the path alone; members absent from the object form likewise leave offset
// and scale at the slot's defaults, (0, 0) and (1, 1).
void ReadTexture(Material::TextureSlot& slot, const Json& j, ReadContext& ctx) {
  if (j.is_string()) return ReadTexturePath(slot.texture, j, ctx);
  if (!j.is_object()) return ctx.Fault("expected a texture path or {\"texture\": ..., \"offset\": ..., \"scale\": ...}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.Push(it.key());
    if (it.key() == "texture") ReadTexturePath(slot.texture, it.value(), ctx);
    else if (it.key() == "offset") FieldTypeOf<vec2>().read(&slot.offset, it.value(), ctx);
    else if (it.key() == "scale") FieldTypeOf<vec2>().read(&slot.scale, it.value(), ctx);
    else ctx.Fault("unknown member; a texture has texture, offset and scale");
    ctx.Pop();
  }
}

template <class Map, class ReadOne>
void ReadMap(Map& out, const Json& j, ReadContext& ctx, ReadOne readOne) {
  if (!j.is_object()) return ctx.Fault("expected an object of properties by name, got " + detail::Shown(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.Push(it.key());
    // Indexing the map adds the property before its value is read, so a name whose reader reports
    // a fault and returns is still present.
    readOne(out[it.key()], it.value(), ctx);
    ctx.Pop();
  }
}

}  // namespace

// The result is not nullptr even for a faulty file: what could be read is kept, so callers must
// look at `ctx` to learn of faults.
std::unique_ptr<Material> Material::FromJson(const Json& file, ReadContext& ctx) {
  auto m = std::make_unique<Material>();
  if (!file.is_object()) {
    ctx.Fault("expected a material object {...}, got " + detail::Shown(file));
    return m;
  }
  for (auto it = file.begin(); it != file.end(); ++it) {
    ctx.Push(it.key());
    const Json& v = it.value();
    if (it.key() == "shader") FieldTypeOf<std::string>().read(&m->shader, v, ctx);
    else if (it.key() == "colors") ReadMap(m->colors_, v, ctx, ReadColor);
    else if (it.key() == "floats") ReadMap(m->floats_, v, ctx, [](float& f, const Json& j, ReadContext& c) {
      FieldTypeOf<float>().read(&f, j, c);
    });
    else if (it.key() == "textures") ReadMap(m->textures_, v, ctx, ReadTexture);
    else ctx.Fault("unknown member; a material has shader, colors, floats and textures");
    ctx.Pop();
  }
  return m;
}

// The owner renderer is not carried over; whoever makes the copy sets it. Copying a copy adds a
// second " (Instance)" to the name.
std::unique_ptr<Material> Material::Copy() const {
  auto m = std::make_unique<Material>();
  m->SetName(Name() + " (Instance)");
  m->shader = shader;
  m->colors_ = colors_;
  m->floats_ = floats_;
  m->textures_ = textures_;
  return m;
}

bool Material::HasProperty(std::string_view name) const {
  return colors_.find(name) != colors_.end() || floats_.find(name) != floats_.end() ||
         textures_.find(name) != textures_.end();
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

// The pointer leads into the map itself: it stays good while other properties are added, but not
// past the material's end.
const Material::TextureSlot* Material::FindTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? &it->second : nullptr;
}

std::string Material::GetTexture(std::string_view name) const {
  const TextureSlot* t = FindTexture(name);
  return t ? t->texture : std::string();
}

vec2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* t = FindTexture(name);
  return t ? t->offset : vec2(0, 0);
}

vec2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* t = FindTexture(name);
  return t ? t->scale : vec2(1, 1);
}

}  // namespace engine
