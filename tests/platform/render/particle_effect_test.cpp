#include "platform/loop/engine.h"
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
