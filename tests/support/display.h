#pragma once

#include "platform/window/presenter.h"

#include <SDL.h>

namespace engine {

// True when the window tests can open windows. The video system then stays up for the rest of
// the test process, so the GL drivers it loads are still there when LeakSanitizer reports at
// exit: their allocations then carry the driver's name, which tests/lsan-window.supp matches.
inline bool DisplayForTests() {
  static const bool available = Presenter::DisplayAvailable() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return available;
}

}  // namespace engine
