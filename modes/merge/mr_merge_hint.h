#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// A first level's hint on the HUD: until the player's first merge, `hand` glides from one token
// to an equal one it could merge into; after it, it bobs over `attackButton`; once the first
// attack starts it is gone for the level. Both are objects of a screen-space layer.
class MR_MergeHint final : public engine::Component {
  ENGINE_COMPONENT(MR_MergeHint, Component)

 public:
  engine::Ref<engine::SceneObject> hand;
  engine::Ref<engine::SceneObject> attackButton;
  float glideSeconds = 1.2f;  // one glide from token to token [Limits: > 0]

  void Describe(engine::Schema& s) override;
  void OnLateUpdate() override;

 private:
  void Show(bool on);

  bool merged_ = false;
  bool done_ = false;
};

}  // namespace game
