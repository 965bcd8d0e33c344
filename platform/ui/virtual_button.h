#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"

#include <string>

namespace engine {

// An on-screen button that holds one of the named input buttons ("Fire1", "Jump") for as long
// as the pointer that went down on it stays down, as a pad's button would: a game reading
// went-down sees the press in the frame of the touch, not at its release. The element needs an
// image (or another element that takes hits). Stepped by UiPointer.
class VirtualButton final : public Component {
  ENGINE_COMPONENT(VirtualButton, Component)

 public:
  std::string button = "Fire1";

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("button", button);
  }
};

}  // namespace engine
