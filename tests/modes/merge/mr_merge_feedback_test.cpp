/*
 * Orders merges on a partly filled grid through MergePickableIntoSlot, runs frames, and checks
 * that the scale punch and the particle burst set off by MR_MergeFeedback end without a trace.
 */
#include "modes/merge/mr_merge_feedback.h"

#include "merge_grid_world.h"
#include "platform/core/instantiate.h"
#include "platform/loop/clock.h"
#include "platform/render/particle_effect.h"
#include "util/destroy_by_time.h"

namespace game::testing {
namespace {

class MergeFeedback : public MergeGridWorld {
 protected:
  MergeFeedback() {
    burst.AddComponent<engine::ParticleEffect>().looping = false;
    burst.AddComponent<DestroyByTime>().lifetime = 0.3f;
    feedback = &world.CreateObject("Feedback").AddComponent<MR_MergeFeedback>();
    feedback->grid.Reset(grid);
    feedback->burstPrefab.Reset(&burst);
    // Set on the B template before any merge, so that the B made from two A tokens rests at 1.3
    // and not at 1.
    b->GetTransform().SetLocalScale(engine::vec3(1.3f));  // a larger body than its parts
    // The grid gets its first frame before tokens go in; four then take up four of its six cells.
    engine.Frame();
    for (int n = 0; n < 4; ++n) grid->InsertNewPickableAtFreeSlot(0);
  }
  // Stops after the first frame at which the summed frame times reach the given seconds, so Run(1)
  // outlasts the burst's 0.3 s lifetime.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::DeltaTime()) engine.Frame();
  }
  std::vector<engine::ParticleEffect*> Bursts() const { return world.FindObjectsOfType<engine::ParticleEffect>(); }

  engine::SceneObject& burst = world.CreateTemplate("Burst");
  MR_MergeFeedback* feedback = nullptr;
};

TEST_F(MergeFeedback, AMergePunchesTheNewTokenFromItsOwnScaleAndBurstsOverTheCellThenLeavesNothing) {
  engine.Frame();
  ASSERT_EQ(grid->OnMerged.ListenerCount(), 1u);
  const size_t objects = world.ObjectCount();
  grid->Slot(0, 0)->MergePickableIntoSlot(*At(1, 0));
  engine.Frame();
  const engine::Transform& made = At(0, 0)->GetTransform();
  EXPECT_GT(made.LocalScale().x, 1.3f);
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_EQ(Bursts()[0]->GetTransform().Position(), grid->Slot(0, 0)->GetTransform().Position());
  EXPECT_TRUE(Bursts()[0]->IsEmitting());
  Run(1);
  EXPECT_EQ(made.LocalScale(), engine::vec3(1.3f));
  EXPECT_TRUE(Bursts().empty());
  // Two tokens went, the new one and its copy on the new-unit card came: the effect left nothing.
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(MergeFeedback, ATokenGrownAgainMidPunchSettlesBackOnItsRestScale) {
  Pickable* target = At(0, 0);
  target->CostToMerge = 8;  // grows in place: no new token
  target->GetTransform().SetLocalScale(engine::vec3(1.1f));
  grid->Slot(0, 0)->MergePickableIntoSlot(*At(1, 0));
  engine.Frame();
  engine.Frame();
  // This merge comes two frames into the first punch. Taking the scale of that moment as the rest
  // scale would leave the token off 1.1 for good.
  grid->Slot(0, 0)->MergePickableIntoSlot(*At(0, 1));
  EXPECT_EQ(At(0, 0), target);
  Run(1);
  EXPECT_EQ(target->GetTransform().LocalScale(), engine::vec3(1.1f));
}

}  // namespace
}  // namespace game::testing
