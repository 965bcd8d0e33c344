#include "app/autoplay/hand.h"

namespace game_app {

void Hand::Tap(engine::vec2 at) {
  frames_.push_back(engine::InputEvent::PointerDown(at));
  frames_.push_back(engine::InputEvent::PointerUp(at));
}

void Hand::Drag(engine::vec2 from, engine::vec2 to, int frames) {
  frames_.push_back(engine::InputEvent::PointerDown(from));
  for (int i = 1; i <= frames; ++i)
    frames_.push_back(engine::InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))));
  frames_.push_back(engine::InputEvent::PointerUp(to));
}

void Hand::Step() {
  if (frames_.empty()) return;
  const engine::InputEvent& e = frames_.front();
  if (e.kind == engine::InputEvent::Kind::PointerDown) down_ = true;
  if (e.kind == engine::InputEvent::Kind::PointerUp) down_ = false;
  last_ = e.position;
  input_.Push(e);
  frames_.pop_front();
}

void Hand::Cancel() {
  frames_.clear();
  if (down_) input_.Push(engine::InputEvent::PointerUp(last_));
  down_ = false;
}

}  // namespace game_app
