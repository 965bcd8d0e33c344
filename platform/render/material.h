#pragma once

#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/scene/asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Red, green, blue, alpha, each in [0, 1].
using Color = vec4;

// Shader inputs by property name: colours, floats and textures (an image file under assets/
// with an offset and a scale). Loaded from assets/materials/<name>.json, or copied at run time.
class Material final : public Asset {
  ENGINE_OBJECT(Material, Asset)

 public:
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kColor = "_Color";

  struct TextureSlot {
    std::string texture;  // image path inside assets/, empty for none
    vec2 offset{0, 0};
    vec2 scale{1, 1};
  };

  std::string shader = "Standard";

  // Reads {"shader": ..., "colors": {"_Color": [r, g, b, a?]}, "floats": {...},
  // "textures": {"_MainTex": "path" or {"texture": "path", "offset": [x, y], "scale": [x, y]}}}.
  static std::unique_ptr<Material> FromJson(const Json& file, ReadContext& ctx);

  // A new material with the same shader and properties, named "<name> (Instance)".
  std::unique_ptr<Material> Copy() const;
  // The renderer that made this material as its own copy, or none.
  Object* OwnerRenderer() const { return ownerRenderer_.Get(); }
  void SetOwnerRenderer(Object* renderer) { ownerRenderer_.Reset(renderer); }

  // True when the material has a colour, float or texture of that name. Setting one adds it.
  bool HasProperty(std::string_view name) const;
  // Missing properties read as transparent black, 0 and no texture.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  std::string GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texture) { textures_[std::string(name)].texture = std::move(texture); }
  vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, vec2 offset) { textures_[std::string(name)].offset = offset; }
  vec2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, vec2 scale) { textures_[std::string(name)].scale = scale; }

  // The "_Color" and "_MainTex" shorthands.
  Color GetMainColor() const { return GetColor(kColor); }
  void SetMainColor(Color c) { SetColor(kColor, c); }
  std::string MainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::string texture) { SetTexture(kMainTex, std::move(texture)); }
  vec2 MainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(vec2 offset) { SetTextureOffset(kMainTex, offset); }
  vec2 MainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(vec2 scale) { SetTextureScale(kMainTex, scale); }

 private:
  const TextureSlot* FindTexture(std::string_view name) const;

  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  Ref<Object> ownerRenderer_;
};

}  // namespace engine
