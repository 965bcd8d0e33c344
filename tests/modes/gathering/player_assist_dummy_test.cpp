/*
 * Runs workers through the gathering loop: see a resource through the trigger sphere, swing,
 * strike at the impact, fill the bag, walk to the town hall, pay in and walk back to the mine
 * point. GatheringWorld builds the scene and the tests mostly let frames pass, calling MoveTo or
 * ChopStrike only to force a step. The loop can be followed through currentGoldCount,
 * movementTarget and onDestinationReachedAction, and through the agent, which is enabled while the
 * worker walks and disabled on arrival. The avoidance priority comes from a static counter shared
 * by all workers.
 */
#include "modes/gathering/player_assist_dummy.h"

#include "tests/modes/gathering/gathering_world.h"

#include <string>

namespace game::testing {
namespace {

class Gatherer : public GatheringWorld {
 protected:
  static bool On(const ProductID_Tool& t) { return t.tool->Owner().ActiveSelf(); }
  // Drops the height, so that a distance to the hall, which stands at height 0, is measured along
  // the ground.
  static engine::vec3 Flat(engine::vec3 p) { return {p.x, 0, p.z}; }
};

TEST_F(Gatherer, ItStrikesWhatLiesWithinReachInTheGroundPlaneWhateverItsHeight) {
  struct Case {
    float distance;
    bool struck;
  };
  std::vector<std::pair<Case, NaturalResource_Base*>> cases;
  // The two pairs stand 12 apart, far beyond the trigger radius of 4, so each worker sees only its
  // own tree.
  float x = -12;
  for (const Case c : {Case{1.0f, true}, Case{1.01f, false}}) {
    Worker("Worker", {x, 0, 0});
    // At height 3 the tree is about 3.2 away in space: inside the trigger sphere, so it is seen,
    // but beyond the reach of 1 if height counted.
    cases.push_back({c, &Resource("Tree", *wood, {x + c.distance, 3, 0})});
    x += 12;
  }
  Frames(90);
  for (const auto& [c, tree] : cases) EXPECT_EQ(tree->index_extraction > 0, c.struck) << c.distance;
}

TEST_F(Gatherer, OneImpactStrikesEveryResourceOfTheChosenToolFillsTheBagAndSetsOff) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  // All three lie within reach, at 0.9, 0.8 and about 0.82, so the rock is left out because of the
  // axe and not because of its distance.
  NaturalResource_Base& stone1 = Resource("Rock", *stone, {0, 0, 0.9f});
  NaturalResource_Base& tree1 = Resource("Tree1", *wood, {0.8f, 0, 0});
  NaturalResource_Base& tree2 = Resource("Tree2", *wood, {-0.8f, 0, 0.2f});
  // Stops on the frame of the first impact, before a second swing could raise the counts.
  ASSERT_TRUE(RunUntil([&] { return tree1.index_extraction > 0; }, 2));
  EXPECT_EQ(tree1.index_extraction, 1);
  EXPECT_EQ(tree2.index_extraction, 1);
  EXPECT_EQ(stone1.index_extraction, 0);
  EXPECT_TRUE(On(w.tools_controller->tools[0]));
  EXPECT_FALSE(On(w.tools_controller->tools[1]));
  // Each struck tree gives 4, so two trees fill the bag with 8.
  EXPECT_EQ(w.currentGoldCount, 8);
  EXPECT_TRUE(w.goldBag->ActiveSelf());
  EXPECT_TRUE(w.agent->Enabled());
  EXPECT_EQ(w.movementTarget, hall->Position());
  EXPECT_EQ(w.targets_list.size(), 3u);
}

TEST_F(Gatherer, AResourceTheToolDoesNotWorkOnIsNotStruckAndAddsNothing) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  NaturalResource_Base& tree = Resource("Tree", *wood, {0.8f, 0, 0});
  // The trigger needs a frame to put the tree on the worker's list; ChopStrike is then called by
  // hand, without waiting for the clip.
  Frames(1);
  w.tools_controller->ActivateTool("stone");
  w.ChopStrike();
  EXPECT_EQ(tree.index_extraction, 0);
  EXPECT_EQ(w.currentGoldCount, 0);
  // A product with no tool of its own is worked with the default tool, which hits wood only.
  NaturalProduct_Base& gold = Product("gold");
  NaturalResource_Base& vein = Resource("Vein", gold, {0, 0, 0.8f});
  Frames(1);
  w.tools_controller->ActivateTool("gold");
  w.ChopStrike();
  EXPECT_EQ(vein.index_extraction, 0);
  EXPECT_EQ(tree.index_extraction, 1);
  EXPECT_EQ(w.currentGoldCount, 4);
}

TEST_F(Gatherer, AFullLoadIsPaidWithItsPopupByThePlayersTeamOnlyAndTheWorkerWalksBack) {
  for (const bool playerTeam : {true, false}) {
    SCOPED_TRACE(playerTeam);
    UI_LevelManager& hud = Hud();
    // The first pass pays in 8, so the coins have to be put back to 100 for the second.
    PlayerData::CurrentData().Coins = 100;
    // The way to the hall is about 13.4 units, some 3.4 s at speed 4, well within the default
    // limit of 10 s.
    PlayerAssistDummy& w = Worker("Worker", {0, 0, -6}, playerTeam);
    Resource("Tree1", *wood, {0.8f, 0, -6});
    Resource("Tree2", *wood, {-0.8f, 0, -6});
    ASSERT_TRUE(RunUntil([&] { return w.currentGoldCount == 8; }, 2));
    ASSERT_TRUE(RunUntil([&] { return w.currentGoldCount == 0; }));
    EXPECT_LT(glm::distance(Flat(w.GetTransform().Position()), hall->Position()), 0.1f);
    const auto popups = Popups(hud);
    if (playerTeam) {
      EXPECT_EQ(Coins(), 108);
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0]->label->text, "+8");
      EXPECT_EQ(popups[0]->icon->sprite.Get(), &icon);
    } else {
      EXPECT_EQ(Coins(), 100);
      EXPECT_TRUE(popups.empty());
    }
    EXPECT_FALSE(w.goldBag->ActiveSelf());
    EXPECT_TRUE(w.agent->Enabled());
    EXPECT_EQ(w.movementTarget, w.minePoint);
    // The way back carries no action, so reaching the mine point does not pay in again.
    EXPECT_FALSE(w.onDestinationReachedAction);
    world.Destroy(w.Owner());
    world.Destroy(hud.Owner());
    // Lets the destruction take effect, so that the next pass meets neither this worker nor this
    // HUD.
    Frames(1);
  }
}

TEST_F(Gatherer, ADeliveryWithoutALevelHudStillPaysAndSaysSoOnce) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  Resource("Tree1", *wood, {0.8f, 0, 0});
  Resource("Tree2", *wood, {-0.8f, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return w.currentGoldCount == 8; }, 2));
  // Capture begins with the bag already full, so the single error counted below belongs to the
  // delivery.
  engine::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return w.currentGoldCount == 0; }));
  EXPECT_EQ(Coins(), 108);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("UI_LevelManager"), std::string::npos);
  EXPECT_FALSE(w.goldBag->ActiveSelf());
  EXPECT_EQ(w.movementTarget, w.minePoint);
}

TEST_F(Gatherer, ANewDestinationDropsThePendingDelivery) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  Resource("Tree1", *wood, {0.8f, 0, 0});
  Resource("Tree2", *wood, {-0.8f, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return w.currentGoldCount == 8; }, 2));
  // Every impact with a full bag sends it to the town hall again: turn it away once it is
  // out of reach of the trees.
  ASSERT_TRUE(RunUntil([&] { return w.GetTransform().Position().x > 3; }, 2));
  int arrived = 0;
  // MoveTo replaces the pending action together with the target. The payment at the hall is lost,
  // but not the load: the bag still holds 8 and the coins stay at 100.
  w.MoveTo({3, 0, 8}, [&arrived] { ++arrived; });
  ASSERT_TRUE(RunUntil([&] { return !w.agent->Enabled(); }));
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(w.currentGoldCount, 8);
  EXPECT_TRUE(w.goldBag->ActiveSelf());
  EXPECT_FALSE(w.onDestinationReachedAction);
}

TEST_F(Gatherer, AStoppingDistanceOfZeroNeverArrives) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  w.agent->stoppingDistance = 0;
  bool arrived = false;
  w.MoveTo({5, 0, 0}, [&arrived] { arrived = true; });
  // 5 units at speed 4 take 1.25 s, and 300 frames are 5 s, so time is not what is missing. A
  // worker that relies on its arrival action needs a stopping distance above 0.
  Frames(300);
  EXPECT_FALSE(arrived);
  EXPECT_TRUE(w.agent->Enabled());
}

TEST_F(Gatherer, AnIdleWorkerPutsItsToolsAwayOnceAndWearsItsDefaultUniform) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  w.tools_controller->tools[0].tool->Owner().SetActive(true);
  Frames(1);
  EXPECT_FALSE(On(w.tools_controller->tools[0]));
  EXPECT_TRUE(w.worker_behaviour->uniform_controller->catalog[0].items[0]->Owner().ActiveSelf());
  // Switched on by hand while the worker is already idle, the pickaxe stays out: tools are put
  // away on becoming idle, not on every idle frame.
  w.tools_controller->tools[1].tool->Owner().SetActive(true);
  Frames(60);
  EXPECT_TRUE(On(w.tools_controller->tools[1]));
}

TEST_F(Gatherer, DisabledItSwingsNoMoreAndEnabledAgainItStillDoesNot) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  NaturalResource_Base& tree = Resource("Tree", *wood, {3, 0, 0});  // seen, out of reach
  Frames(10);
  ASSERT_EQ(w.targets_list.size(), 1u);
  w.SetEnabled(false);
  // Now within reach and already on the worker's list, the tree would be struck if the swing were
  // still running.
  tree.GetTransform().SetPosition({0.5f, 0, 0});
  Frames(90);
  EXPECT_EQ(tree.index_extraction, 0);
  w.SetEnabled(true);
  Frames(90);
  EXPECT_EQ(tree.index_extraction, 0);
}

TEST_F(Gatherer, EachWorkerTakesTheNextAvoidancePriorityWrappedIntoTheAgentsRange) {
  // The counter is static and may have been raised by other workers, so the test sets it before
  // relying on values. It is raised before it is used: 1 gives the first worker 2.
  PlayerAssistDummy::agent_priority = 1;
  PlayerAssistDummy& first = Worker("First", {-4, 0, 0});
  PlayerAssistDummy& second = Worker("Second", {4, 0, 0});
  Frames(1);
  EXPECT_EQ(first.agent->avoidancePriority, 2);
  EXPECT_EQ(second.agent->avoidancePriority, 3);
  // Past 49 the counter goes on and the agents' values start again from 0.
  PlayerAssistDummy::agent_priority = 48;
  PlayerAssistDummy& last = Worker("Last", {0, 0, 4});
  PlayerAssistDummy& wrapped = Worker("Wrapped", {0, 0, -4});
  Frames(1);
  EXPECT_EQ(last.agent->avoidancePriority, 49);
  EXPECT_EQ(wrapped.agent->avoidancePriority, 0);
  PlayerAssistDummy::agent_priority = 250;
  PlayerAssistDummy& late = Worker("Late", {4, 0, 4});
  Frames(1);
  // Only the agent's value is wrapped, 251 modulo 50 = 1; the counter itself keeps 251.
  EXPECT_EQ(PlayerAssistDummy::agent_priority, 251);
  EXPECT_EQ(late.agent->avoidancePriority, 1);
}

TEST_F(Gatherer, TheWalkClipRaisesDustAtEachStep) {
  PlayerAssistDummy& w = Worker("Worker", {0, 0, 0});
  w.ps_right_step.Reset(&world.CreateObject("DustR", &w.GetTransform()).AddComponent<engine::ParticleEffect>());
  w.ps_left_step.Reset(&world.CreateObject("DustL", &w.GetTransform()).AddComponent<engine::ParticleEffect>());
  // 15 units at speed 4 take 3.75 s, longer than the 3 s allowed for the first step, so the worker
  // does not run out of road while the test waits.
  w.MoveTo({0, 0, 15}, nullptr);
  ASSERT_TRUE(RunUntil([&] { return w.ps_right_step->IsPlaying(); }, 3));
  EXPECT_TRUE(RunUntil([&] { return w.ps_left_step->IsPlaying(); }, 1));
}

}  // namespace
}  // namespace game::testing
