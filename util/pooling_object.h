#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/loop/task.h"

namespace game {

// Marks a copy made by a Pool. A copy is free while it is inactive: deactivation by anyone
// hands it back. The timed switch-offs run on the copy itself, so deactivating it early ends
// them and it is never switched off twice.
class PoolingObject final : public engine::Component {
  ENGINE_COMPONENT(PoolingObject, Component)

 public:
  bool free = true;
  engine::Ref<engine::Transform> poolParent;  // the holder of its pool

  void Describe(engine::Schema& s) override;
  void OnDisable() override { free = true; }

  // After `time` seconds of game time: a particle effect on the copy stops emitting, and 0.5
  // seconds later the copy switches off. 0 switches it off at once.
  void OffByTimer(float time);
  // After `time` seconds the copy switches off; 0 at once.
  void OffByTimerEffect(float time);
  // After `time` seconds the copy is activated; 0 at once.
  void OnByTimer(float time);

 private:
  // Deactivates the copy and puts it back under its pool's holder.
  void SwitchOff();
  engine::Task Off_Coroutine(float time);
  engine::Task OffEffect_Coroutine(float time);
  engine::Task On_Coroutine(float time);
};

}  // namespace game
