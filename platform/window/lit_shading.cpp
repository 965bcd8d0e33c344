/*
 * Holds the GLSL functions for light, shadow, dissolve and fog as one string, and builds a
 * complete fragment shader by adding the caller's inputs and main. The uniforms declared here must
 * be set by each program that uses the result.
 */
#include "platform/window/lit_shading.h"

namespace engine {
namespace {

// Shadow dims only the directional light; the ambient part stays. The bias grows with the slope:
// at diffuse 1 its factor is 1, at 0.6 it is 1 + 0.8 / 0.6 = 2.33, and it stops at 5. The dissolve
// noise weights add up to 1, so the noise spans 0 to 1 like the amount it is compared with. A fog
// range of 10 to 30 gives half fog at distance 20, and an end not beyond the start turns fog off.
const char* kLitShading = R"(#version 330 core
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowBias;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec4 uFogRange;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y);
  float b = mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y);
  return mix(a, b, f.z);
}
vec3 Lit(vec3 rgb, vec3 normal, vec4 shadowCoord) {
  float diffuse = max(dot(normalize(normal), -normalize(uLightDirection)), 0.0);
  vec3 p = shadowCoord.xyz / shadowCoord.w;
  // Beyond the map (past the casters) nothing is in shadow.
  bool inMap = all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)));
  if (uShadows != 0 && inMap && diffuse > 0.0) {
    // Light that reaches the point: four filtered compares, each a 2 x 2 blend, spread over
    // three texels, so the edge fades instead of stepping; steep faces get more bias.
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float ref = p.z - uShadowBias * min(1.0 + sqrt(1.0 - diffuse * diffuse) / max(diffuse, 0.2), 5.0);
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, ref)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, ref)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, ref)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, ref));
    diffuse *= lit * 0.25;
  }
  return rgb * (uAmbient + uLightColor * diffuse);
}
vec3 Dissolved(vec3 rgb, vec3 objectPosition, float amount) {
  if (amount <= 0.0) return rgb;
  float n = 0.65 * Noise(objectPosition * 6.0) + 0.35 * Noise(objectPosition * 17.0);
  if (n < amount) discard;
  return n < amount + 0.06 ? mix(rgb, vec3(1.0, 0.55, 0.15), 0.85) : rgb;
}
vec3 Fogged(vec3 rgb, vec3 worldPosition) {
  if (uFogRange.y <= uFogRange.x) return rgb;
  return mix(rgb, uFogColor, clamp((distance(worldPosition, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0));
}
)";

}  // namespace

// The shared part goes first because it opens with the #version line, which GLSL wants ahead of
// all other code; the caller's text must not bring its own.
std::string LitFragmentSource(const char* inputsAndMain) { return std::string(kLitShading) + inputsAndMain; }

}  // namespace engine
