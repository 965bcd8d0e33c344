/*
 * Queues gestures as single input events and hands over at most one per Step, so a press and its
 * release land in different frames. Step also notes what is held down, which lets Cancel release
 * it after dropping the queue.
 */
#include "app/autoplay/hand.h"

#include "platform/loop/clock.h"

#include <algorithm>

namespace game_app {

using engine::InputEvent;

void Hand::Tap(engine::vec2 at) {
  frames_.push_back({InputEvent::PointerDown(at)});
  frames_.push_back({InputEvent::PointerUp(at)});
}

void Hand::Drag(engine::vec2 from, engine::vec2 to, int frames) {
  frames_.push_back({InputEvent::PointerDown(from)});
  // Moves are evenly spaced and the last lands on the target: 10 frames over 100 units step by 10,
  // making 12 events with press and release.
  for (int i = 1; i <= frames; ++i)
    frames_.push_back({InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)))});
  frames_.push_back({InputEvent::PointerUp(to)});
}

void Hand::PressKey(engine::Key key, double seconds) {
  frames_.push_back({InputEvent::KeyDown(key)});
  frames_.push_back({InputEvent::KeyUp(key), seconds});
}

void Hand::Step() {
  if (frames_.empty()) return;
  const double now = engine::Time::RealTimeSinceStart();
  // The small slack keeps a hold of a whole number of frames from lasting one frame more.
  if (frames_.front().afterSeconds > 0 && now - lastStepAt_ < frames_.front().afterSeconds - 1e-6) return;
  const InputEvent& e = frames_.front().event;
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: down_ = true; break;
    case InputEvent::Kind::PointerUp: down_ = false; break;
    case InputEvent::Kind::KeyDown: heldKeys_.push_back(e.key); break;
    case InputEvent::Kind::KeyUp: std::erase(heldKeys_, e.key); break;
    case InputEvent::Kind::PointerMove: break;
  }
  // Key events leave the pointer's place alone, so Cancel can lift it where it last was.
  if (e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp) last_ = e.position;
  input_.Push(e);
  lastStepAt_ = now;
  // Comes last because e refers to the front element.
  frames_.pop_front();
}

void Hand::Cancel() {
  frames_.clear();
  if (down_) input_.Push(InputEvent::PointerUp(last_));
  down_ = false;
  for (engine::Key key : heldKeys_) input_.Push(InputEvent::KeyUp(key));
  heldKeys_.clear();
}

}  // namespace game_app
