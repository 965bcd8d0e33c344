/*
 * Keeps the pixel size in a service of the current engine; reading never creates it, the first
 * valid SetSize does.
 */
#include "platform/render/screen.h"

#include "platform/app/log.h"

namespace engine {

ivec2 Screen::Size() {
  const Engine* e = Engine::CurrentOrNull();
  const Screen* s = e ? e->FindService<Screen>() : nullptr;
  return s ? s->size_ : kHeadlessSize;
}

void Screen::SetSize(ivec2 pixels) {
  // Refusing 0 x 1920 here leaves the earlier size standing.
  if (pixels.x <= 0 || pixels.y <= 0) {
    Log::Error("screen size {} x {} ignored: both sides must be above 0", pixels.x, pixels.y);
    return;
  }
  Engine& e = Engine::Current();
  Screen* s = e.FindService<Screen>();
  if (!s) s = &e.AddService(std::make_unique<Screen>());
  s->size_ = pixels;
}

}  // namespace engine
