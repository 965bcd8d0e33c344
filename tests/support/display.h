#pragma once

#include "platform/window/presenter.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// True when the window tests can open windows. The video system then stays up for the rest of
// the test process, so the GL drivers it loads are still there when LeakSanitizer reports at
// exit: their allocations then carry the driver's name, which tests/support/lsan_suppressions.cpp
// matches.
inline bool DisplayForTests() {
  static const bool available = Presenter::DisplayAvailable() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return available;
}

// A 200 x 200 offscreen presenter over the shipped assets, drawing `engine`'s frames; none,
// with the reason in `error`, when it cannot open.
inline std::unique_ptr<Presenter> OpenOffscreenPresenter(Engine& engine, std::string& error) {
  WindowOptions options;
  options.offscreen = true;
  options.size = {200, 200};
  auto presenter = Presenter::Open(options, std::string(GAME_SOURCE_DIR) + "/assets", error);
  if (presenter) presenter->Attach(engine);
  return presenter;
}

}  // namespace engine
