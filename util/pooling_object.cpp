/*
 * Switches a pooled copy on or off, at once or after a delay, through tasks started on the copy
 * itself. Both timed switch-offs end in SwitchOff, where the deactivation sets the free flag
 * through OnDisable.
 */
#include "util/pooling_object.h"

#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_effect.h"

namespace game {

void PoolingObject::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Method("OffByTimer", &PoolingObject::OffByTimer);
  s.Method("OffByTimerEffect", &PoolingObject::OffByTimerEffect);
  s.Method("OnByTimer", &PoolingObject::OnByTimer);
}

void PoolingObject::OffByTimer(float time) {
  if (time != 0) StartTask(Off_Coroutine(time));
  else SwitchOff();
}

void PoolingObject::OffByTimerEffect(float time) {
  if (time != 0) StartTask(OffEffect_Coroutine(time));
  else SwitchOff();
}

void PoolingObject::OnByTimer(float time) {
  if (time != 0) StartTask(On_Coroutine(time));
  else Owner().SetActive(true);
}

void PoolingObject::SwitchOff() {
  // Deactivation alone frees the copy; the move back under the holder only undoes the parent its
  // user gave it.
  Owner().SetActive(false);
  GetTransform().SetParent(poolParent.Get());
}

engine::Task PoolingObject::Off_Coroutine(float time) {
  co_await engine::Wait(time);
  // The copy's particles get half a second to fade before it goes.
  if (auto* effect = GetComponent<engine::ParticleEffect>()) effect->Stop();
  // A time of 2 therefore ends at 2.5 seconds, while 0 skips this task and its fade.
  co_await engine::Wait(0.5);
  SwitchOff();
}

engine::Task PoolingObject::OffEffect_Coroutine(float time) {
  co_await engine::Wait(time);
  SwitchOff();
}

engine::Task PoolingObject::On_Coroutine(float time) {
  co_await engine::Wait(time);
  Owner().SetActive(true);
}

}  // namespace game
