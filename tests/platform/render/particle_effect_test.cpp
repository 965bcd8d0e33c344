#include "platform/loop/engine.h"
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

TEST(ParticleEffect, StopEndsEmissionAndParticlesOutliveItByTheirLifetime) {
  Engine engine;
  SceneObject& root = engine.GetWorld().CreateObject("Dust");
  SceneObject& part = engine.GetWorld().CreateObject("Sparks", &root.GetTransform());
  root.SetActive(false);  // as a scene file builds it: fields first, then the object comes on
  auto& effect = root.AddComponent<ParticleEffect>();
  effect.playOnAwake = false;
  effect.startLifetime = 0.5f;
  auto& child = part.AddComponent<ParticleEffect>();
  root.SetActive(true);
  EXPECT_TRUE(child.IsEmitting());  // played on enabling
  EXPECT_FALSE(effect.IsPlaying());

  effect.Play();
  EXPECT_TRUE(effect.IsEmitting());
  EXPECT_EQ(child.PlayCount(), 1);  // already emitting: goes on as it is
  engine.RunFrames(10);
  effect.Stop();
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_FALSE(child.IsEmitting());
  EXPECT_TRUE(effect.IsPlaying());
  engine.RunFrames(31);
  EXPECT_FALSE(effect.IsPlaying());

  // A single burst stops emitting by itself after its duration.
  effect.looping = false;
  effect.duration = 0.25f;
  effect.Play();
  engine.RunFrames(16);
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.PlayCount(), 2);

  // Switched off, it shows nothing, and plays again when switched back on (as pooled copies do).
  effect.playOnAwake = true;
  root.SetActive(false);
  EXPECT_FALSE(effect.IsPlaying());
  root.SetActive(true);
  EXPECT_TRUE(effect.IsEmitting());
}


// One particle born with the play, resting at the origin, so its size and colour show alone.
struct LifeCase {
  float lifetime;
  int frames;  // of 1/60 s after the play
  float size;
  vec4 color;
};

TEST(ParticleEffect, ParticlesGoFromTheirStartSizeAndColourToTheEndOnesOverTheirLife) {
  const vec4 white{1, 1, 1, 1}, clear{0.5f, 0.5f, 0.5f, 0};
  const LifeCase cases[] = {
      {0.5f, 0, 0.2f, white},
      {0.5f, 15, 0.6f, {0.75f, 0.75f, 0.75f, 0.5f}},  // half way
      {2, 30, 0.4f, {0.875f, 0.875f, 0.875f, 0.75f}},  // a quarter of a longer life
      {2, 90, 0.8f, {0.625f, 0.625f, 0.625f, 0.25f}},
  };
  for (const LifeCase& c : cases) {
    Engine engine;
    SceneObject& puff = engine.GetWorld().CreateObject("Puff");
    puff.SetActive(false);
    auto& effect = puff.AddComponent<ParticleEffect>();
    effect.looping = false;
    effect.duration = 0.1f;
    effect.startLifetime = c.lifetime;
    effect.rateOverTime = 0;
    effect.burstCount = 1;
    effect.startSpeed = 0;
    effect.startSize = 0.2f;
    effect.endSize = 1;
    effect.startColor = white;
    effect.endColor = clear;
    puff.GetTransform().SetPosition({1, 2, 3});
    puff.GetTransform().SetLocalScale(vec3(2));  // sizes grow with the object
    puff.SetActive(true);
    engine.RunFrames(c.frames);
    std::vector<Particle> seen;
    effect.CollectParticles(seen);
    ASSERT_EQ(seen.size(), 1u) << "lifetime " << c.lifetime << ", frame " << c.frames;
    EXPECT_NEAR(seen[0].size, 2 * c.size, 1e-3f) << "lifetime " << c.lifetime << ", frame " << c.frames;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(seen[0].color[i], c.color[i], 1e-3f) << "channel " << i;
    EXPECT_NEAR(glm::distance(seen[0].position, vec3(1, 2, 3)), 0, 1e-4f);

    // Past its lifetime the particle is gone, and the effect with it.
    engine.RunFrames(static_cast<int>(c.lifetime * 60) + 10);
    seen.clear();
    effect.CollectParticles(seen);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(effect.IsPlaying());
  }
}

TEST(ParticleEffect, AStreamKeepsRateTimesLifetimeAliveAndItsParticlesFlyOutAndSlow) {
  Engine engine;
  SceneObject& sparks = engine.GetWorld().CreateObject("Sparks");
  sparks.SetActive(false);
  auto& effect = sparks.AddComponent<ParticleEffect>();
  effect.rateOverTime = 20;
  effect.startLifetime = 0.5f;
  effect.startSpeed = 4;
  sparks.SetActive(true);
  engine.RunFrames(120);
  std::vector<Particle> seen;
  effect.CollectParticles(seen);
  EXPECT_NEAR(static_cast<int>(seen.size()), 10, 1);
  // They fly out upward, none farther than the speed slowing to rest allows (half of speed
  // times lifetime).
  float farthest = 0;
  for (const Particle& p : seen) {
    EXPECT_GE(p.position.y, 0);
    farthest = std::max(farthest, glm::length(p.position));
  }
  EXPECT_GT(farthest, 0.5f);
  EXPECT_LE(farthest, 4 * 0.5f / 2 + 1e-3f);
  // Stopped, the stream's particles fly on, fewer and fewer, until the last is gone.
  effect.Stop();
  engine.RunFrames(15);
  seen.clear();
  effect.CollectParticles(seen);
  EXPECT_GT(seen.size(), 0u);
  EXPECT_LT(seen.size(), 8u);
  engine.RunFrames(16);
  seen.clear();
  effect.CollectParticles(seen);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace engine
