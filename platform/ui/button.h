#pragma once

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/schema.h"
#include "platform/render/sprite.h"

namespace engine {

// A pressable element: its rectangle (with the graphic on it) takes the press, and the click
// invokes `onClick` while the button is interactable. While it is held down its image shows the
// pressed sprite when it has one, and a darker tint otherwise.
class Button final : public Component {
  ENGINE_COMPONENT(Button, Component)

 public:
  CallbackList<> onClick;
  bool interactable = true;
  Ref<Sprite> pressedSprite;

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("onClick", onClick);
    s.Field("interactable", interactable);
    s.Field("pressedSprite", pressedSprite);
    s.Method("Click", &Button::Click);
  }

  // Interactable, enabled, on an active object, and no canvas group above says otherwise.
  bool IsInteractable() const;
  // Invokes `onClick` when interactable; returns whether it did.
  bool Click();
};

}  // namespace engine
