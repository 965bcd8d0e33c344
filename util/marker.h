#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"

#include <string>

namespace game {

// A text label on an object for scene tooling; nothing in the game reads it.
class Marker final : public engine::Component {
  ENGINE_COMPONENT(Marker, Component)

 public:
  std::string mark = "mark";

  void Describe(engine::Schema& s) override {
    Base::Describe(s);
    s.Field("mark", mark);
  }
};

}  // namespace game
