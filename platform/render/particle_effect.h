#pragma once

#include "platform/core/component.h"
#include "platform/core/schema.h"

namespace engine {

// A particle emitter as data: whether it emits and whether particles are still alive. Play and
// Stop reach the effects of the child objects too, so an effect built of parts acts as one.
class ParticleEffect final : public Component {
  ENGINE_COMPONENT(ParticleEffect, Component)

 public:
  bool playOnAwake = true;  // plays whenever the component is enabled on an active object
  bool looping = true;
  float duration = 1;       // seconds of emission of one play when not looping
  float startLifetime = 1;  // seconds a particle lives after it is emitted

  void Describe(Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  // Starts emitting; an effect already emitting goes on as it is.
  void Play();
  // Stops emitting; particles already out live to the end of their lifetime.
  void Stop();
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || aliveFor_ > 0; }
  // Plays started since the component was made, for tests and effects that count bursts.
  int PlayCount() const { return plays_; }

 private:
  void PlaySelf();
  void StopSelf();
  void Advance(float seconds);

  bool emitting_ = false;
  float emitted_ = 0;   // seconds of the current play
  float aliveFor_ = 0;  // seconds that particles of a stopped emission still live
  int plays_ = 0;
};

}  // namespace engine
