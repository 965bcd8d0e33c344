/*
 * Puts the util component types into the registry that the caller passes in, one call per type,
 * and keeps no state of its own.
 */
#include "util/util_registration.h"

#include "util/camera_effects.h"
#include "util/destroy_by_time.h"
#include "util/disable_on_enable.h"
#include "util/effects_activation.h"
#include "util/enable_on_disable.h"
#include "util/floating_text.h"
#include "util/human_missile_tail.h"
#include "util/marker.h"
#include "util/pooler.h"
#include "util/pooling_object.h"
#include "util/popup_animator.h"
#include "util/scale_pulse_animator.h"
#include "util/simple_follow_target.h"

namespace game {

// Each type is passed only as a template argument, so a new component needs its own line here.
// TweenAnimator has none: its pure virtual methods make it abstract.
void RegisterUtilComponents(engine::ComponentRegistry& registry) {
  registry.Register<CameraEffects>();
  registry.Register<EffectsActivation>();
  registry.Register<Pooler>();
  registry.Register<PoolingObject>();
  registry.Register<PopupAnimator>();
  registry.Register<ScalePulseAnimator>();
  registry.Register<FloatingText>();
  registry.Register<DestroyByTime>();
  registry.Register<EnableOnDisable>();
  registry.Register<DisableOnEnable>();
  registry.Register<SimpleFollowTarget>();
  registry.Register<Marker>();
  registry.Register<humanMissileTail>();
}

}  // namespace game
