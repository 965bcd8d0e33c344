#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

#include <vector>

namespace engine {

// One particle as it is to be drawn: a round sprite facing the camera.
struct Particle {
  vec3 position;  // in the world
  float size;     // world units across
  vec4 color;
};

// A particle emitter as data: whether it emits, whether particles are still alive, and what they
// look like over their life. Play and Stop reach the effects of the child objects too, so an
// effect built of parts acts as one. Particles are not simulated one by one: each is a function
// of the effect's age, worked out only when something draws them, so a headless run pays for
// none of them.
class ParticleEffect final : public Component {
  ENGINE_COMPONENT(ParticleEffect, Component)

 public:
  bool playOnAwake = true;  // plays whenever the component is enabled on an active object
  bool looping = true;
  float duration = 1;       // seconds of emission of one play when not looping
  float startLifetime = 1;  // seconds a particle lives after it is emitted
  float rateOverTime = 18;  // particles a second while emitting [Limits: >= 0]
  int burstCount = 0;       // particles emitted at once when a play starts [Limits: >= 0]
  // World units a second at emission, times the object's scale; a particle leaves the origin
  // toward the upper half-sphere and slows to rest at the end of its life.
  float startSpeed = 1.2f;
  float startSize = 0.24f;  // world units across at emission, times the object's scale
  float endSize = 0.1f;     // across at the end of its life
  vec4 startColor{1, 0.85f, 0.4f, 1};
  vec4 endColor{1, 0.85f, 0.4f, 0};  // at the end of its life; an alpha of 0 fades it out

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
  // Appends the particles alive now, oldest first; none when the effect is not playing.
  void CollectParticles(std::vector<Particle>& out) const;

 private:
  void PlaySelf();
  void StopSelf();
  void Advance(float seconds);
  Particle ParticleAt(unsigned id, float age, const glm::mat4& pose, float scale) const;

  bool emitting_ = false;
  float emitted_ = 0;   // seconds of emission of the current play
  float age_ = 0;       // seconds since the current play began
  float aliveFor_ = 0;  // seconds that particles of a stopped emission still live
  int plays_ = 0;
};

}  // namespace engine
