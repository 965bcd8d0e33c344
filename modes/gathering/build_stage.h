#pragma once

#include "modes/gathering/product_records.h"
#include "platform/core/callback_list.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"

#include <vector>

namespace game {

// One step of a building site's look: the objects that show it and, for every stage after the
// first, the products it needs before it is built.
struct BuildStage {
  std::vector<Fill_Product_Data> target_products;
  std::vector<engine::Ref<engine::Transform>> activate_objects;
  std::vector<engine::CallbackList<>> activate_events;  // fired once, when the stage is built
  engine::Ref<engine::ParticleEffect> activate_effect;   // restarted when the stage is built
  bool DisableOnUpgraded = false;  // hide this stage's objects once a later stage shows

  // Once only: restarts the effect and fires the events in list order.
  void Activate();
  // Shows / hides every object of the stage.
  void Enable();
  void Disable();
  bool IsActivated() const { return is_activate; }

  void Describe(engine::Schema& s);

 private:
  bool is_activate = false;
};

}  // namespace game
