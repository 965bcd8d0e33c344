#pragma once

#include "platform/core/math.h"
#include "platform/input/input_service.h"

#include <deque>

namespace game_app {

// A bot's hand on the screen: turns taps and drags into the pointer events a person's finger
// would make, one frame at a time, through the same input service the window feeds.
class Hand {
 public:
  static constexpr int kDragFrames = 10;  // pointer moves between the press and the release

  explicit Hand(engine::InputService& input) : input_(input) {}

  // Press and release at one point, a frame apart.
  void Tap(engine::vec2 at);
  // Press at `from`, move to `to` over `frames` frames, release there.
  void Drag(engine::vec2 from, engine::vec2 to, int frames = kDragFrames);
  // Hands the events due this frame to the input service; call once before each frame.
  void Step();
  // True while a gesture is still being played.
  bool Busy() const { return !frames_.empty(); }
  // Drops what is left of the gesture; a pointer still down is lifted where it is, so the next
  // scene does not start with a press it never saw begin.
  void Cancel();

 private:
  // One event a frame, in the order they are played.
  std::deque<engine::InputEvent> frames_;
  engine::InputService& input_;
  bool down_ = false;
  engine::vec2 last_{0, 0};
};

}  // namespace game_app
