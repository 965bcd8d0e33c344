#pragma once

#include "platform/core/math.h"
#include "platform/window/png_file.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Engine;
class UiRenderer;
class WorldRenderer;
class TextureCache;

struct WindowOptions {
  static constexpr ivec2 kPortrait{540, 960};

  ivec2 size = kPortrait;  // window pixels
  // Draws into an image of `size` behind a hidden window instead of onto the screen, so
  // screenshots come out the same whatever the display does with the window.
  bool offscreen = false;
  std::string title = "game";
};

// The game's window: an SDL2 window with an OpenGL 3.3 core context, the world and interface
// renderers, and window events turned into the engine's input and screen size. The only code
// that draws; the rest of the game reads and writes data and never knows the window is there.
class Presenter {
 public:
  // A display to open a window on: $DISPLAY or $WAYLAND_DISPLAY is set and SDL's video starts.
  static bool DisplayAvailable();
  // Nullptr with `error` saying why when the window or its context cannot be made.
  static std::unique_ptr<Presenter> Open(const WindowOptions& options, const std::filesystem::path& assets,
                                         std::string& error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Draws each frame at the engine's draw step, and tells the engine the screen size.
  void Attach(Engine& engine);
  // Hands the pending window events to the engine's input and screen; false once the player
  // has closed the window. With `liveInput` false only closing and resizing count (a recorded
  // run or screenshot must not see the mouse of whoever watches it).
  bool PumpEvents(Engine& engine, bool liveInput = true);
  // Whether showing a frame waits for the display's refresh; false when the display cannot.
  bool SetVsync(bool on);
  // Shows the frame drawn last.
  void Present();
  // The last frame drawn, rows from the top.
  RgbaImage ReadPixels() const;
  // The pixels drawn into: the drawable area of the window, or the offscreen image.
  ivec2 DrawSize() const;
  // Window coordinates (from the top-left, in window units) of a screen pixel.
  vec2 WindowPointOf(vec2 screen) const;
  SDL_Window* Window() const { return window_; }

 private:
  Presenter() = default;
  void Draw(Engine& engine);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool offscreen_ = false;
  ivec2 offscreenSize_{0, 0};
  unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<UiRenderer> ui_;
};

}  // namespace engine
