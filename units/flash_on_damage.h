#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <memory>

namespace game {

class Unit;

// Flashes the body on its object for a moment whenever its unit takes a hit it survives, with a
// copy of the body's material in `flashColor`. The body gets its own material back before the
// death hit's effects read it, so a dying body dissolves in its own colours.
class FlashOnDamage final : public engine::Component {
  ENGINE_COMPONENT(FlashOnDamage, Component)

 public:
  engine::vec4 flashColor{1, 1, 1, 1};
  float flashTime = 0.12f;  // seconds

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnLateUpdate() override;
  bool Flashing() const { return left_ > 0; }

 private:
  void Restore();

  engine::Ref<Unit> unit_;
  engine::Ref<engine::Renderer> body_;
  engine::Ref<engine::Material> original_;
  std::unique_ptr<engine::Material> flash_;  // made at the first hit, kept afterwards
  float lastHealth_ = 0;
  float left_ = 0;
};

}  // namespace game
