#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <vector>

namespace game {

class PlaceGrid;
class PlaceSlot;

// Makes every merge felt: the token it made or grew punches up in scale and back, and a burst
// goes off over its cell. The punch is relative to the token's own scale, since each level of a
// chain is a larger body.
class MR_MergeFeedback final : public engine::Component {
  ENGINE_COMPONENT(MR_MergeFeedback, Component)

 public:
  engine::Ref<PlaceGrid> grid;
  engine::Ref<engine::SceneObject> burstPrefab;  // a one-shot effect that removes itself
  float punchScale = 1.35f;  // the top of the punch, times the token's scale
  float punchTime = 0.25f;   // seconds up and back

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Punch {
    engine::Ref<engine::Transform> target;
    engine::vec3 restScale;
    float elapsed = 0;
  };
  void Merged(PlaceSlot& slot);

  std::vector<Punch> punches_;
};

}  // namespace game
