#pragma once

#include <string>

namespace engine {

// The fragment shading that primitives and models share, so both stand in the same light: the
// directional light and ambient with the soft shadow look-up, the dissolve's burning edge and the
// camera's distance fog. `LitFragmentSource(main)` puts the shader's own inputs and `main` after it.
//   vec3 Lit(vec3 rgb, vec3 normal, vec4 shadowCoord)
//   vec3 Dissolved(vec3 rgb, vec3 objectPosition, float amount)  (discards the eaten part)
//   vec3 Fogged(vec3 rgb, vec3 worldPosition)
std::string LitFragmentSource(const char* inputsAndMain);

}  // namespace engine
