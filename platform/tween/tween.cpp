/*
 * Builds tweens whose begin function captures the starting value and returns the function that
 * moves it.
 */
#include "platform/tween/tween.h"

#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <cmath>

namespace engine {

Tween FloatTween(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Tween(duration, [getter = std::move(getter), setter = std::move(setter), end]() -> Tween::Drive {
    const float from = getter();
    // std::lerp lands exactly on `end` at the finish.
    return [setter, from, end](float e) { setter(std::lerp(from, end, e)); };
  });
}

Tween ScaleTween(Transform& target, float v, float duration) {
  Ref<Transform> transform(target);
  return Tween(duration, [transform, v]() -> Tween::Drive {
    // The Ref is asked at the start and again on each move, as the transform may be destroyed
    // between frames.
    const Transform* t = transform.Get();
    if (!t) return {};
    // Each axis keeps its own start: from (1, 2, 3) to v = 1, an eased progress of 0.5 gives (1,
    // 1.5, 2).
    const vec3 from = t->LocalScale();
    return [transform, from, v](float e) {
      if (Transform* now = transform.Get())
        now->SetLocalScale({std::lerp(from.x, v, e), std::lerp(from.y, v, e), std::lerp(from.z, v, e)});
    };
  });
}

}  // namespace engine
