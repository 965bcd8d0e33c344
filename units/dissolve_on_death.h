#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <memory>

namespace game {

class Unit;

// Dissolves a dead unit's body over DissolveTime seconds with a copy of a dissolve material that
// takes the body's own texture and colour; Revert puts the body back as it was.
class DissolveOnDeath final : public engine::Component {
  ENGINE_COMPONENT(DissolveOnDeath, Component)

 public:
  static constexpr std::string_view kDissolveAmount = "_DissolveAmount";

  engine::Ref<engine::Material> ProtoMaterial;
  std::unique_ptr<engine::Material> DissolveMat;  // made at the first death, kept afterwards
  float DissolveTime = 0.5f;
  float _t = 0;
  engine::Ref<Unit> HC;
  engine::Ref<engine::Renderer> R;
  engine::Ref<engine::Material> OrigSharedMat;
  bool DissolverApplied = false;

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
  void Revert();
};

}  // namespace game
