#include "platform/render/particle_effect.h"

#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"

namespace engine {

void ParticleEffect::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("playOnAwake", playOnAwake);
  s.Field("looping", looping);
  s.Field("duration", duration);
  s.Field("startLifetime", startLifetime);
  s.Method("Play", &ParticleEffect::Play);
  s.Method("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // A switched-off effect shows nothing, so a pooled copy starts clean when it comes back.
  emitting_ = false;
  aliveFor_ = 0;
}

void ParticleEffect::OnUpdate() { Advance(Time::DeltaTime()); }

void ParticleEffect::Advance(float seconds) {
  if (emitting_) {
    emitted_ += seconds;
    if (!looping && emitted_ >= duration) StopSelf();
  } else if (aliveFor_ > 0) {
    aliveFor_ -= seconds;
    if (aliveFor_ < 0) aliveFor_ = 0;
  }
}

void ParticleEffect::Play() {
  for (ParticleEffect* e : Owner().GetComponentsInChildren<ParticleEffect>()) e->PlaySelf();
}

void ParticleEffect::Stop() {
  for (ParticleEffect* e : Owner().GetComponentsInChildren<ParticleEffect>(true)) e->StopSelf();
}

void ParticleEffect::PlaySelf() {
  if (emitting_) return;
  emitting_ = true;
  emitted_ = 0;
  ++plays_;
}

void ParticleEffect::StopSelf() {
  if (!emitting_) return;
  emitting_ = false;
  aliveFor_ = startLifetime;
}

}  // namespace engine
