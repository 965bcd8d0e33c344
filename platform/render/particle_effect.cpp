#include "platform/render/particle_effect.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"
#include "platform/loop/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// More would be a designer's slip (a rate meant per minute); the drawer must stay cheap.
constexpr int kMaxParticlesPerEffect = 512;

// A well-mixed integer hash to [0, 1): the particle's own draws, the same in every frame.
float Unit01(uint32_t id, uint32_t salt) {
  uint32_t x = id * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace

void ParticleEffect::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("playOnAwake", playOnAwake);
  s.Field("looping", looping);
  s.Field("duration", duration);
  s.Field("startLifetime", startLifetime);
  s.Field("rateOverTime", rateOverTime);
  s.Field("burstCount", burstCount);
  s.Field("startSpeed", startSpeed);
  s.Field("startSize", startSize);
  s.Field("endSize", endSize);
  s.Field("startColor", startColor);
  s.Field("endColor", endColor);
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
  age_ = 0;
}

void ParticleEffect::OnUpdate() { Advance(Time::DeltaTime()); }

void ParticleEffect::Advance(float seconds) {
  if (emitting_) {
    emitted_ += seconds;
    age_ += seconds;
    if (!looping && emitted_ >= duration) StopSelf();
  } else if (aliveFor_ > 0) {
    age_ += seconds;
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
  age_ = 0;
  ++plays_;
}

void ParticleEffect::StopSelf() {
  if (!emitting_) return;
  emitting_ = false;
  aliveFor_ = startLifetime;
}

void ParticleEffect::CollectParticles(std::vector<Particle>& out) const {
  if (!IsPlaying() || startLifetime <= 0) return;
  const glm::mat4 pose = GetTransform().LocalToWorld();
  const vec3 lossy = glm::abs(GetTransform().LossyScale());
  const float scale = (lossy.x + lossy.y + lossy.z) / 3;
  int budget = kMaxParticlesPerEffect;
  // The burst: every particle born when the play began.
  if (age_ < startLifetime)
    for (int i = 0; i < burstCount && budget > 0; ++i, --budget)
      out.push_back(ParticleAt(static_cast<unsigned>(i) | 0x80000000u, age_, pose, scale));
  // The stream: the k-th particle born at k / rate seconds into the emission.
  if (rateOverTime <= 0) return;
  const double first = std::max(0.0, std::floor(static_cast<double>(age_ - startLifetime) * rateOverTime) + 1);
  const double last = std::floor(static_cast<double>(emitted_) * rateOverTime);
  for (double k = first; k <= last && budget > 0; ++k, --budget) {
    const float born = static_cast<float>(k / rateOverTime);
    out.push_back(ParticleAt(static_cast<unsigned>(static_cast<int64_t>(k) & 0x7FFFFFFF), age_ - born, pose, scale));
  }
}

Particle ParticleEffect::ParticleAt(unsigned id, float age, const glm::mat4& pose, float scale) const {
  const float life = std::clamp(age / startLifetime, 0.0f, 1.0f);
  const float yaw = 6.2831853f * Unit01(id, 1);
  const float rise = 0.3f + 0.7f * Unit01(id, 2);
  const vec3 direction = glm::normalize(vec3(std::cos(yaw), rise, std::sin(yaw)));
  // Slowing evenly from its own start speed to rest at the end of its life.
  const float speed = startSpeed * (0.45f + 0.55f * Unit01(id, 3));
  const float t = life * startLifetime;
  const float travelled = speed * (t - 0.5f * t * life);
  return {vec3(pose * vec4(direction * travelled, 1)), (startSize + (endSize - startSize) * life) * scale,
          startColor + (endColor - startColor) * life};
}

}  // namespace engine
