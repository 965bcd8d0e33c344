/*
 * Owns the window, its GL context and the renderers, and connects them to the engine. Open builds
 * everything in order of dependence, and the destructor takes it down in reverse, coping with a
 * half-built object. Attach then hooks drawing into the engine's draw slot, while the caller pumps
 * events and presents. Windowed and offscreen modes share the drawing path: framebuffer_ stays 0,
 * the window's own buffer, unless an offscreen image was made.
 */
#include "platform/window/presenter.h"

#include "platform/app/log.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/render/screen.h"
#include "platform/window/gl.h"
#include "platform/window/sdl_input.h"
#include "platform/window/texture_cache.h"
#include "platform/window/ui_renderer.h"
#include "platform/window/world_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

// An empty variable counts as unset. SDL counts subsystem starts, so the quit here undoes only
// this trial start and leaves video running if something else had started it.
bool Presenter::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Presenter> Presenter::Open(const WindowOptions& options, const std::filesystem::path& assets,
                                           std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Made only once SDL video has started, because the destructor always quits it. From here on
  // each early return destroys p, which releases whatever exists by then.
  std::unique_ptr<Presenter> p(new Presenter());
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                options.size.y, flags);
  if (!p->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(p->window_, p->context_);
  p->offscreen_ = options.offscreen;
  if (p->offscreen_) {
    // Drawing goes to this fixed size from now on, whatever size the hidden window really gets.
    p->offscreenSize_ = options.size;
    glGenFramebuffers(1, &p->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, p->framebuffer_);
    glGenRenderbuffers(1, &p->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, p->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, options.size.x, options.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p->colorBuffer_);
    glGenRenderbuffers(1, &p->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, p->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, options.size.x, options.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p->depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "cannot make an offscreen image to draw into";
      return nullptr;
    }
  }
  // The order matters: the interface renderer keeps to the texture cache, and the world renderer
  // is given both. All of them come after the context is current.
  p->textures_ = std::make_unique<TextureCache>(assets);
  p->ui_ = std::make_unique<UiRenderer>(*p->textures_);
  p->world_ = std::make_unique<WorldRenderer>(*p->textures_, *p->ui_);
  if (std::string e = p->world_->Error(); !e.empty()) {
    error = "the world shaders do not build: " + e;
    return nullptr;
  }
  return p;
}

// Without a context none of the GL objects were made, so they are skipped together. The renderers
// are reset by hand because members would otherwise be destroyed after this body, when the context
// is already gone.
Presenter::~Presenter() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    // GL objects go before their context.
    world_.reset();
    ui_.reset();
    textures_.reset();
    // The three names are generated together in Open, so the framebuffer stands for all of them,
    // even when the completeness check failed.
    if (framebuffer_) {
      glDeleteFramebuffers(1, &framebuffer_);
      glDeleteRenderbuffers(1, &colorBuffer_);
      glDeleteRenderbuffers(1, &depthBuffer_);
    }
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ivec2 Presenter::DrawSize() const {
  if (offscreen_) return offscreenSize_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// The inverse of the mapping TranslateEvent applies to pointer positions. With a 540 x 960 window
// drawn at 1080 x 1920, screen pixel (100, 1919) is in the top row and gives (50, 0). The lower
// limit of 1 avoids dividing by zero when the drawable is empty.
vec2 Presenter::WindowPointOf(vec2 screen) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const ivec2 draw = DrawSize();
  const vec2 scale = vec2(w, h) / glm::max(vec2(draw), vec2(1, 1));
  return vec2(screen.x, static_cast<float>(draw.y) - 1 - screen.y) * scale;
}

// The slot keeps this presenter and the engine by reference, so both must stay alive for as long
// as the draw slot can run.
void Presenter::Attach(Engine& engine) {
  Screen::SetSize(DrawSize());
  engine.Slots().draw.Add([this, &engine] { Draw(engine); });
}

bool Presenter::PumpEvents(Engine& engine, bool liveInput) {
  InputService* input = engine.FindService<InputService>();
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !offscreen_)
      Screen::SetSize(DrawSize());
    // Closing and resizing are handled above this line, so they work without live input or an
    // input service.
    if (!liveInput || !input) continue;
    // Asked for at each event, so positions after a resize use the new sizes.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (std::optional<InputEvent> e = TranslateEvent(event, {w, h}, DrawSize())) input->Push(*e);
  }
  return open;
}

void Presenter::Draw(Engine& engine) {
  SDL_GL_MakeCurrent(window_, context_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  const ivec2 size = DrawSize();
  world_->Draw(engine.GetWorld(), size, engine.GetClock().TimeSinceStart());
  ui_->Draw(engine.GetWorld(), size);
  // Runs last, on a frame that already holds the world and the interface.
  world_->DrawPartViews(engine.GetWorld(), size, engine.GetClock().TimeSinceStart());
}

bool Presenter::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Presenter::Present() {
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

// In a window this reads the back buffer, whose content GL leaves undefined after a swap, so call
// it after drawing and before Present.
RgbaImage Presenter::ReadPixels() const {
  RgbaImage image;
  image.size = DrawSize();
  const size_t row = static_cast<size_t>(image.size.x) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (!offscreen_) glReadBuffer(GL_BACK);
  // Makes GL write rows without padding, as the buffer expects. An alignment of 8, for instance,
  // would pad a 3 pixel row from 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.size.x, image.size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  // GL reads rows from the bottom; images hold them from the top.
  for (size_t y = 0; y < static_cast<size_t>(image.size.y); ++y)
    std::copy_n(&bottomUp[y * row], row, &image.pixels[(static_cast<size_t>(image.size.y) - 1 - y) * row]);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the frame is opaque
  return image;
}

}  // namespace engine
