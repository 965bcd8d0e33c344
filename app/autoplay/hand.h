#pragma once

#include "platform/core/math.h"
#include "platform/input/input_service.h"

#include <deque>
#include <vector>

namespace game_app {

// A bot's hand on the screen and the keys: turns taps, drags and key presses into the events a
// person's finger would make, one frame at a time, through the same input service the window
// feeds. Gestures play one after another.
class Hand {
 public:
  static constexpr int kDragFrames = 10;  // pointer moves between the press and the release

  explicit Hand(engine::InputService& input) : input_(input) {}

  // Press and release at one point, a frame apart.
  void Tap(engine::vec2 at);
  // Press at `from`, move to `to` over `frames` frames, release there.
  void Drag(engine::vec2 from, engine::vec2 to, int frames = kDragFrames);
  // Press a key and hold it for `seconds` of real time; it is let go on the first frame after
  // that, and never in the frame it went down.
  void PressKey(engine::Key key, double seconds = 0);
  // Hands the events due this frame to the input service; call once before each frame.
  void Step();
  // True while a gesture is still being played.
  bool Busy() const { return !frames_.empty(); }
  // Drops what is left of the gesture; a pointer still down is lifted where it is and a key
  // still held is let go, so the next scene does not start with a press it never saw begin.
  void Cancel();

 private:
  struct Beat {
    engine::InputEvent event;
    double afterSeconds = 0;  // of real time since the beat before; a frame at least
  };

  // One event a frame, in the order they are played.
  std::deque<Beat> frames_;
  engine::InputService& input_;
  bool down_ = false;
  engine::vec2 last_{0, 0};
  std::vector<engine::Key> heldKeys_;
  double lastStepAt_ = 0;
};

}  // namespace game_app
