#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/window/gl_program.h"
#include "platform/window/model_drawer.h"
#include "platform/window/particle_drawer.h"
#include "platform/window/texture_cache.h"
#include "platform/window/trail_drawer.h"

#include <array>

namespace engine {

class Camera;
class Material;
class Transform;
class UiRenderer;
class World;

// Draws the world as the main camera sees it into the bound framebuffer: over the camera's sky,
// mesh and model renderers lit by one directional light and ambient (with dissolve and soft shadows), fading
// into the camera's fog with distance, sprite renderers inside their masks, trails
// as ribbons, the particles of playing effects as soft sprites, and last the canvases standing in
// the world, farthest first, hidden where the scene is nearer.
class WorldRenderer {
 public:
  static constexpr vec4 kClearColor{0.13f, 0.15f, 0.2f, 1};

  // `ui` paints the world canvases.
  WorldRenderer(TextureCache& textures, UiRenderer& ui);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Empty when the shaders built; else why not.
  std::string Error() const {
    return lit_.Error() + depth_.Error() + sky_.Error() + canvas_.Error() + trails_.Error() + particles_.Error() +
           models_.Error();
  }
  // Clears and draws; `time` (seconds since start) drives the procedural motion and effects.
  void Draw(World& world, ivec2 size, double time);
  // Draws what each enabled camera on a part of the screen sees into its part, over what is
  // there already (called after the user interface).
  void DrawPartViews(World& world, ivec2 size, double time);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };

  // Depth seen from the light, of the solid meshes (not planes) that cast shadows within the
  // camera's view; false when none do.
  bool DrawShadowMap(World& world, const Camera& camera, double time);
  // The camera's sky gradient over the whole screen, behind everything.
  void DrawSky(const Camera& camera);
  void DrawView(World& world, const Camera& camera, double time);
  void DrawMeshes(World& world, double time, bool transparent);
  void DrawSprites(World& world);
  void DrawCanvases(World& world, const Transform& eye);
  void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, vec4 color, GLuint texture, vec4 uvOffsetScale,
                float dissolve, bool lit, float alphaCut);

  TextureCache& textures_;
  UiRenderer& ui_;
  GlProgram lit_;
  GlProgram depth_;
  GlProgram sky_;
  GlProgram canvas_;
  GLuint shadowFramebuffer_ = 0, shadowMap_ = 0;
  glm::mat4 shadowMatrix_{1};  // world to shadow-map texture coordinates and depth
  bool shadows_ = false;
  ModelLighting modelLighting_;  // the view's light, shadows and fog, for the models
  float shadowNormalOffset_ = 0;  // world units a surface's look-up moves along its normal
  float shadowBias_ = 0;          // depth a look-up is brought nearer the light by
  std::array<GpuMesh, 7> meshes_{};
  GLuint canvasVao_ = 0, canvasVbo_ = 0, canvasEbo_ = 0;
  GLuint skyVao_ = 0;  // no buffers: the sky's vertices come from their numbers
  glm::mat4 viewProjection_{1};
  TrailDrawer trails_;
  ParticleDrawer particles_;
  ModelDrawer models_;
};

}  // namespace engine
