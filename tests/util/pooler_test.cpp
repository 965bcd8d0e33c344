/*
 * Checks a pool that hands out copies of a template and takes them back when they are switched
 * off. GetObject makes the pool and its holder object on the first request, reuses a free copy
 * where it can, and opens a further pool when the first is full and busy. The copies carry their
 * own timers, which switch them off and put them back under their holder. The tests step the
 * engine's clock to just before and just after each expected moment.
 */
#include "util/pooler.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::vec3;

// Provides one pooler and one template. The scale of 2 shows whether copies keep the template's
// scale, and the particle effect lets the timer tests see when emission stops.
class PoolerTest : public ::testing::Test {
 protected:
  PoolerTest() {
    spark = &world().CreateTemplate("Spark");
    spark->GetTransform().SetLocalScale({2, 2, 2});
    spark->AddComponent<engine::ParticleEffect>();
    pooler = &world().CreateObject("Pooler").AddComponent<Pooler>();
  }
  engine::World& world() { return engine.GetWorld(); }
  // Frames until `seconds` of game time have passed since the start.
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) engine.Frame();
  }
  // The checked at() throws when a pool is absent instead of reading past the end of the list.
  SceneObject* Holder(int index = 0) { return pooler->pools.at(static_cast<size_t>(index)).parentPool.Get(); }

  engine::Engine engine;
  SceneObject* spark = nullptr;
  Pooler* pooler = nullptr;
};

TEST_F(PoolerTest, FirstRequestMakesAPoolWithOneCopyInUse) {
  EXPECT_EQ(Pooler::Instance(), pooler);
  PoolingObject* copy = pooler->GetObject(*spark);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(pooler->pools.size(), 1u);
  SceneObject* holder = world().Find("Pool_Spark");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(Holder(), holder);
  EXPECT_EQ(pooler->pools[0].namePrefab, "Spark");
  EXPECT_EQ(pooler->pools[0].MaxSize, 20);
  ASSERT_EQ(pooler->pools[0].objects.size(), 1u);
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  EXPECT_FALSE(copy->free);
  EXPECT_EQ(copy->GetTransform().Parent(), &holder->GetTransform());
  EXPECT_EQ(copy->poolParent.Get(), &holder->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalScale(), vec3(2, 2, 2));
}

TEST_F(PoolerTest, ADeactivatedCopyIsHandedOutAgain) {
  PoolingObject* first = pooler->GetObject(*spark);
  SceneObject& elsewhere = world().CreateObject("Elsewhere");
  // Moving the copy away from its holder first shows that reuse does not depend on where it hangs.
  first->GetTransform().SetParent(&elsewhere.GetTransform());
  first->Owner().SetActive(false);
  EXPECT_TRUE(first->free);
  // An unchanged count proves that the second request made no new object.
  const size_t objects = world().ObjectCount();
  PoolingObject* again = pooler->GetObject(*spark);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->Owner().ActiveSelf());
  EXPECT_FALSE(again->free);
  EXPECT_EQ(world().ObjectCount(), objects);
  // Switched off by other code than its own, it stays where that left it.
  EXPECT_EQ(again->GetTransform().Parent(), &elsewhere.GetTransform());
}

TEST_F(PoolerTest, AFullBusyPoolOverflowsIntoPoolsThatAreNeverSearched) {
  // Set before the first request, so the pool it creates holds two copies and the third request
  // overflows.
  pooler->DefaultMaxSize = 2;
  PoolingObject* a = pooler->GetObject(*spark);
  PoolingObject* b = pooler->GetObject(*spark);
  PoolingObject* c = pooler->GetObject(*spark);
  ASSERT_EQ(pooler->pools.size(), 2u);
  EXPECT_EQ(pooler->pools[1].namePrefab, "Spark");
  ASSERT_EQ(pooler->pools[1].objects.size(), 1u);
  EXPECT_EQ(pooler->pools[1].objects[0].Get(), c);
  EXPECT_EQ(c->GetTransform().Parent(), &Holder(1)->GetTransform());
  // Both holders have the same name, so a lookup by name could not tell them apart; Holder goes by
  // index.
  EXPECT_EQ(Holder(1)->Name(), "Pool_Spark");

  // All three are free now, but after a and b the next request opens a third pool instead of
  // taking c, which stays free in the second.
  for (PoolingObject* o : {a, b, c}) o->Owner().SetActive(false);
  EXPECT_EQ(pooler->GetObject(*spark), a);
  EXPECT_EQ(pooler->GetObject(*spark), b);
  PoolingObject* d = pooler->GetObject(*spark);
  EXPECT_NE(d, c);
  EXPECT_EQ(pooler->pools.size(), 3u);
  EXPECT_TRUE(c->free);
}

TEST_F(PoolerTest, DestroyedCopiesArePassedOver) {
  pooler->DefaultMaxSize = 3;
  PoolingObject* a = pooler->GetObject(*spark);
  PoolingObject* b = pooler->GetObject(*spark);
  engine::Destroy(a->Owner());
  b->Owner().SetActive(false);
  // The frame carries out the destruction, leaving a dead entry for a ahead of b. The search must
  // step over it, and it reuses b although the pool has room for a third copy.
  engine.Frame();
  EXPECT_EQ(pooler->GetObject(*spark), b);
  EXPECT_EQ(pooler->pools.size(), 1u);
}

TEST_F(PoolerTest, TimedSwitchOffStopsTheEffectThenReturnsTheCopy) {
  PoolingObject* copy = pooler->GetObject(*spark);
  auto* effect = copy->GetComponent<engine::ParticleEffect>();
  SceneObject& elsewhere = world().CreateObject("Elsewhere");
  copy->GetTransform().SetParent(&elsewhere.GetTransform());
  ASSERT_TRUE(effect->IsEmitting());
  // Two steps: emission stops after 1 s, and the copy is switched off half a second later, at 1.5
  // s. The checks stay 0.05 s away from each moment, since time advances in whole frames.
  copy->OffByTimer(1);
  RunUntil(0.95);
  EXPECT_TRUE(effect->IsEmitting());
  RunUntil(1.05);
  EXPECT_FALSE(effect->IsEmitting());
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  RunUntil(1.45);
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  RunUntil(1.55);
  EXPECT_FALSE(copy->Owner().ActiveSelf());
  EXPECT_TRUE(copy->free);
  EXPECT_EQ(copy->GetTransform().Parent(), &Holder()->GetTransform());
}

TEST_F(PoolerTest, TimedSwitchOffWithoutEffectAndTheImmediateForms) {
  SceneObject& plain = world().CreateTemplate("Plain");
  PoolingObject* copy = pooler->GetObject(plain);
  SceneObject& elsewhere = world().CreateObject("Elsewhere");
  copy->GetTransform().SetParent(&elsewhere.GetTransform());
  copy->OffByTimer(1);
  // The extra half second applies without an effect too, so the copy is still active at 1.45 s.
  RunUntil(1.45);
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  RunUntil(1.55);
  EXPECT_FALSE(copy->Owner().ActiveSelf());

  copy = pooler->GetObject(plain);
  copy->GetTransform().SetParent(&elsewhere.GetTransform());
  // A time of 0 acts within the call: no frame runs before the checks, and the copy is already
  // back under its holder.
  copy->OffByTimer(0);
  EXPECT_FALSE(copy->Owner().ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Parent(), copy->poolParent.Get());
  copy->OnByTimer(0);
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  copy->OffByTimerEffect(0);
  EXPECT_FALSE(copy->Owner().ActiveSelf());

  copy = pooler->GetObject(plain);
  // The clock is already past 1.5 s and RunUntil counts from the start, so the later limits are
  // relative to this moment.
  const double now = engine::Time::TimeSinceStart();
  // Unlike OffByTimer, this form adds no half second: the copy is off by 0.55 s.
  copy->OffByTimerEffect(0.5f);
  RunUntil(now + 0.45);
  EXPECT_TRUE(copy->Owner().ActiveSelf());
  RunUntil(now + 0.55);
  EXPECT_FALSE(copy->Owner().ActiveSelf());
}

TEST_F(PoolerTest, ACopySwitchedOffEarlyIsNotSwitchedOffAgain) {
  PoolingObject* copy = pooler->GetObject(*spark);
  copy->OffByTimerEffect(1);
  RunUntil(0.5);
  // Switched off with half a second left on its timer, then handed out again. If the old timer
  // still fired at 1 s, it would take the copy from its new user.
  copy->Owner().SetActive(false);
  PoolingObject* again = pooler->GetObject(*spark);
  ASSERT_EQ(again, copy);
  RunUntil(2);
  EXPECT_TRUE(again->Owner().ActiveSelf());
  EXPECT_FALSE(again->free);
}

TEST_F(PoolerTest, CreateEffectPlacesTheCopyAndSchedulesItsReturn) {
  EXPECT_EQ(pooler->CreateEffect(nullptr, {1, 2, 3}, nullptr, 1), nullptr);
  SceneObject& parent = world().CreateObject("Parent");
  // The parent stands away from the origin to show that the given position is a world position;
  // taken as local it would end at (11, 2, 3).
  parent.GetTransform().SetPosition({10, 0, 0});
  PoolingObject* copy = pooler->CreateEffect(spark, {1, 2, 3}, &parent.GetTransform(), 0.5f);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(copy->GetTransform().Position(), vec3(1, 2, 3));
  RunUntil(0.55);
  EXPECT_FALSE(copy->Owner().ActiveSelf());
  EXPECT_EQ(copy->GetTransform().Parent(), &Holder()->GetTransform());
}

TEST_F(PoolerTest, FullGenerateFillsThePoolToItsMaximum) {
  Pooler::Pool pool(*spark, 3);
  pool.FullGenerate(*spark);
  // The second call must add nothing, as the pool already holds its maximum of 3.
  pool.FullGenerate(*spark);
  ASSERT_EQ(pool.objects.size(), 3u);
  for (const auto& o : pool.objects) {
    EXPECT_FALSE(o->Owner().ActiveSelf());
    EXPECT_TRUE(o->free);
  }
  // A full pool makes no further copy, even though all three are free. The next check asks with
  // another template and gets none of them.
  EXPECT_EQ(pool.GenerateObject(*spark), nullptr);
  EXPECT_EQ(pool.GetFreeObject(world().CreateTemplate("Other")), nullptr);
}

TEST_F(PoolerTest, ASecondPoolerRemovesOnlyItsComponent) {
  SceneObject& other = world().CreateObject("Other");
  // Held by Ref because the component is removed during the frame, which would leave a plain
  // pointer dangling.
  Ref<Pooler> second = other.AddComponent<Pooler>();
  engine.Frame();
  EXPECT_FALSE(second);
  EXPECT_NE(world().Find("Other"), nullptr);
  EXPECT_EQ(Pooler::Instance(), pooler);
}

}  // namespace
}  // namespace game
