/*
 * Switches a building stage's objects on and off and plays its one-time completion effect and
 * events. Showing and activating are separate: Activate leaves activate_objects alone.
 */
#include "modes/gathering/build_stage.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

namespace game {

void BuildStage::Describe(engine::Schema& s) {
  s.Field("target_products", target_products);
  s.Field("activate_objects", activate_objects);
  s.Field("activate_events", activate_events);
  s.Field("activate_effect", activate_effect);
  s.Field("DisableOnUpgraded", DisableOnUpgraded);
}

void BuildStage::Activate() {
  if (is_activate) return;
  // Set before the events run, so an event that calls Activate again returns at once.
  is_activate = true;
  if (activate_effect) {
    // Stopped first so that an effect still playing starts over.
    activate_effect->Stop();
    activate_effect->Play();
  }
  for (const auto& events : activate_events) events.Invoke();
}

void BuildStage::Enable() {
  for (const auto& o : activate_objects)
    if (o) o->Owner().SetActive(true);
}

void BuildStage::Disable() {
  for (const auto& o : activate_objects)
    if (o) o->Owner().SetActive(false);
}

}  // namespace game
