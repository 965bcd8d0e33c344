#pragma once

#include "platform/core/math.h"
#include "platform/loop/engine.h"

namespace engine {

// The size of the screen the game shows on, in pixels. Headless runs use a portrait phone's
// 1080 x 1920; the window sets its own size when it opens and when it is resized.
class Screen final : public EngineService {
 public:
  static constexpr ivec2 kHeadlessSize{1080, 1920};

  static ivec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  // [Limits: both sides > 0]; anything else is ignored.
  static void SetSize(ivec2 pixels);

 private:
  ivec2 size_ = kHeadlessSize;
};

}  // namespace engine
