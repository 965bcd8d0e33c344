/*
 * Checks how a worker picks up and puts down its cargo, with the animation events called by hand
 * in the order a clip would raise them. PlayAnimation_PickUp and PlayAnimation_PutDown set the
 * animator's parameters and open the cargo process; the OnAnimation methods then move or release
 * the cargo, and the End events close the process. The worker, its hand and its animator share one
 * object, and the tests read results from the animator's parameters, the hand's current tool and
 * the log's parent.
 */
#include "modes/gathering/worker_behaviour.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

using engine::vec3;

// Counts the put-downs it is told of and notes which cargo the worker held at that moment. The
// worker lets go of its cargo in the same event, so a look at it afterwards would come too late to
// show the order.
class CountingTask final : public WorkerTask_Base {
  ENGINE_COMPONENT(CountingTask, WorkerTask_Base)

 public:
  void OnPutDown(WorkerBehaviour& worker) override {
    ++putDowns;
    cargoAtPutDown = worker.cargo.Get();
  }
  int putDowns = 0;
  NaturalProduct_Base* cargoAtPutDown = nullptr;
};

// A worker with the shipped worker controller (not advanced, so set triggers stay readable), a
// hand holding an axe for wood (put down with 3) and a log lying in the world.
class Cargo : public ::testing::Test {
 protected:
  Cargo() {
    engine::RegisterAnimAssetKinds(library);
    engine::ReadContext ctx;
    auto& anim = worker.Owner().AddComponent<engine::AnimationController>();
    anim.controller.Reset(static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "Worker", ctx)));
    worker.animator.Reset(&anim);
    hand.default_tool.Reset(&world.CreateObject("Hands", &worker.GetTransform()).GetTransform());
    ProductID_Tool axe;
    axe.tool.Reset(&world.CreateObject("Axe", &worker.GetTransform()).GetTransform());
    // The two numbers end up in blend_action: 2 for picking up, 3 for putting down. Being
    // different, they show which of them was used.
    axe.animation_number = 2;
    axe.additional_animation_number = 3;
    hand.tools.push_back(axe);
    worker.toolsController.Reset(&hand);
    log.id = "wood";
    log.GetTransform().SetPosition({4, 0, 1});
  }

  float Float(const std::string& name) { return worker.animator->GetFloat(name); }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  // The worker precedes the hand because the hand is added to the worker's object.
  WorkerBehaviour& worker = world.CreateObject("Worker").AddComponent<WorkerBehaviour>();
  ToolsController& hand = worker.Owner().AddComponent<ToolsController>();
  NaturalProduct_Base& log = world.CreateObject("Log").AddComponent<NaturalProduct_Base>();
};

TEST_F(Cargo, WithoutCargoNeitherAnimationStarts) {
  worker.PlayAnimation_PickUp();
  worker.PlayAnimation_PutDown();
  // The grab event is sent as well, since it too has to pass without cargo.
  worker.OnAnimation_PickUp();
  EXPECT_FALSE(worker.IsCargoProcess());
  EXPECT_FALSE(worker.animator->IsTriggerSet("action"));
  EXPECT_FALSE(hand.current_tool);
  EXPECT_EQ(Float("blend_idle"), 0);
}

TEST_F(Cargo, APickUpTakesTheCargosToolAndTheGrabPutsTheCargoInIt) {
  worker.cargo.Reset(&log);
  // A leftover end trigger and a running walk are set beforehand, so that the checks below show
  // the pick-up clearing both.
  worker.animator->SetTrigger("action_end");
  worker.animator->SetBool("movement", true);
  worker.PlayAnimation_PickUp();
  EXPECT_TRUE(worker.IsCargoProcess());
  EXPECT_EQ(Float("blend_action"), 2);
  // Idle and walk switch to their carrying variants already when the pick-up starts, before the
  // grab.
  EXPECT_EQ(Float("blend_idle"), 1);
  EXPECT_EQ(Float("blend_walk"), 1);
  EXPECT_TRUE(worker.animator->IsTriggerSet("action"));
  EXPECT_FALSE(worker.animator->IsTriggerSet("action_end"));
  EXPECT_FALSE(worker.animator->GetBool("movement"));
  EXPECT_EQ(hand.ToolTransform(), hand.tools[0].tool.Get());

  // The clip's event, sent by hand. Until it comes the hand holds the axe but the log still lies
  // in the world.
  worker.OnAnimation_PickUp();
  EXPECT_EQ(log.GetTransform().Parent(), hand.tools[0].tool.Get());
  // The log lay at (4, 0, 1); it is moved onto the tool and does not keep its world position.
  EXPECT_EQ(log.GetTransform().LocalPosition(), vec3(0, 0, 0));
  worker.OnAnimation_PickUp_End();
  EXPECT_FALSE(worker.IsCargoProcess());
  EXPECT_TRUE(worker.animator->IsTriggerSet("action_end"));
}

TEST_F(Cargo, APutDownTellsTheActiveTaskAndLetsTheCargoGoWhereItIs) {
  CountingTask& task = worker.Owner().AddComponent<CountingTask>();
  EXPECT_TRUE(task.CanStart(worker));
  // StartTask is what makes the task the worker's active one, and the put-down is reported to that
  // task.
  task.StartTask(worker);
  EXPECT_EQ(worker.active_task.Get(), &task);
  // The cargo is assigned directly, with no pick-up before it, so the hand has taken no tool yet.
  worker.cargo.Reset(&log);
  worker.SetCargoAnimations();
  worker.PlayAnimation_PutDown();
  EXPECT_EQ(Float("blend_action"), 3);
  EXPECT_EQ(Float("blend_idle"), 0);
  EXPECT_FALSE(hand.current_tool);  // the hand keeps what it held
  worker.OnAnimation_PutDown_Begin();
  worker.OnAnimation_PutDown();
  EXPECT_EQ(task.putDowns, 1);
  // The task was told while the worker still had the log. Clearing the cargo first would hand it a
  // null.
  EXPECT_EQ(task.cargoAtPutDown, &log);
  EXPECT_FALSE(worker.cargo);
  EXPECT_EQ(log.GetTransform().Parent(), nullptr);
  worker.OnAnimation_PutDown_End();
  EXPECT_FALSE(worker.IsCargoProcess());

  // With no task the cargo is simply let go.
  worker.active_task.Reset();
  worker.cargo.Reset(&log);
  worker.OnAnimation_PutDown();
  EXPECT_FALSE(worker.cargo);
  // Still one: the earlier task remains on the object, but it is no longer active and hears
  // nothing.
  EXPECT_EQ(task.putDowns, 1);
}

}  // namespace
}  // namespace game
