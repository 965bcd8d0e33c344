/*
 * Takes resources through their cycle of strikes, extraction, hiding or removal, and return.
 * OnDamage counts strikes in index_extraction and extracts on the third, ForceExtraction extracts
 * without counting, and ResumeByTimer brings a resource back. The results are read from the
 * extractions counter, the object's active state and the static all_objects list, which lives
 * longer than a single engine. Tests run a frame after building a resource, before they strike it
 * or search for it.
 */
#include "modes/gathering/natural_resource_base.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/asset_library.h"
#include "shell/level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace game {
namespace {

using engine::vec3;

// Resources on a level with a level manager, each with its controller (not advanced, so a set
// trigger stays readable), a collider, a hit effect and one counted destroy event. Frames of 1/60 s.
class Resources : public ::testing::Test {
 protected:
  Resources() {
    // The library has to know the controller kind before Resource asks it for one.
    engine::RegisterAnimAssetKinds(library);
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    wood = &world.CreateObject("Wood").AddComponent<NaturalProduct_Base>();
    wood->id = "wood";
  }

  NaturalResource_Base& Resource(const std::string& name, vec3 at = {}) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& r = o.AddComponent<NaturalResource_Base>();
    auto& anim = o.AddComponent<engine::AnimationController>();
    engine::ReadContext ctx;
    anim.controller.Reset(
        static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "NaturalResource", ctx)));
    r.animator.Reset(&anim);
    r.product_prefab.Reset(wood);
    o.AddComponent<engine::BoxCollider>();
    r.damage_ps.Reset(&world.CreateObject("Chips", &o.GetTransform()).AddComponent<engine::ParticleEffect>());
    // One counter serves all resources of a test, so the extraction of a second resource shows as
    // a step from 1 to 2.
    r.destroy_events.emplace_back().AddListener([this] { ++extractions; });
    return r;
  }

  static void Strike(NaturalResource_Base& r, int times) {
    for (int i = 0; i < times; ++i) r.OnDamage();
  }
  static bool CollidersOn(NaturalResource_Base& r) {
    return r.Owner().GetComponent<engine::BoxCollider>()->Enabled();
  }
  // Compares addresses and never reads through r, so r may be null; the question is then whether
  // the list holds an empty reference.
  static bool Listed(const NaturalResource_Base* r) {
    const auto& all = NaturalResource_Base::all_objects;
    return std::any_of(all.begin(), all.end(), [r](const auto& e) { return e.Get() == r; });
  }

  // Must stay the first member: the world reference, physics and the asset library below are
  // initialised from it, in that order.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  NaturalProduct_Base* wood = nullptr;
  int extractions = 0;
};

TEST_F(Resources, TheThirdStrikeExtractsAndLaterStrikesOnlyShowAndCount) {
  NaturalResource_Base& r = Resource("Tree");
  // A renewable resource is hidden, not destroyed, when extracted, which keeps r valid for the
  // fourth strike.
  r.renewable = true;
  engine.RunFrames(1);
  EXPECT_EQ(r.GetProductID(), "wood");
  for (int strike = 1; strike <= 2; ++strike) {
    // No animation step consumes the trigger here, so without this reset the first strike's
    // trigger would satisfy the check for the second.
    r.animator->ResetTrigger("hit_reaction");
    r.OnDamage();
    EXPECT_TRUE(r.animator->IsTriggerSet("hit_reaction"));
    EXPECT_TRUE(r.damage_ps->IsPlaying());
    EXPECT_EQ(extractions, 0);
    EXPECT_FALSE(r.extraction_ready);
    EXPECT_TRUE(r.Owner().ActiveSelf());
  }
  r.OnDamage();
  EXPECT_EQ(extractions, 1);
  EXPECT_TRUE(r.extraction_ready);
  EXPECT_FALSE(r.Owner().ActiveSelf());
  EXPECT_FALSE(Listed(&r));
  // A strike on a hidden resource still raises the count to 4, but extraction_ready is already set
  // and holds back a second event.
  r.OnDamage();
  EXPECT_EQ(r.index_extraction, 4);
  EXPECT_EQ(extractions, 1);
}

TEST_F(Resources, AnEternalResourceStaysAndFiresAgainOnlyAfterItsResume) {
  NaturalResource_Base& r = Resource("Rock");
  r.isEternal = true;
  engine.RunFrames(1);
  // The third strike extracts; the fourth and fifth find extraction_ready set and fire nothing.
  Strike(r, 5);
  EXPECT_EQ(extractions, 1);
  EXPECT_TRUE(r.Owner().ActiveSelf());
  EXPECT_TRUE(Listed(&r));
  r.ResumeByTimer(0);
  engine.RunFrames(49);  // 0.8 s settles on the 48th frame
  EXPECT_FALSE(r.extraction_ready);
  r.OnDamage();  // primed: one strike is enough
  EXPECT_EQ(extractions, 2);
}

TEST_F(Resources, AForcedExtractionIgnoresEternityAndHappensOnce) {
  NaturalResource_Base& hidden = Resource("Renewable");
  // Under strikes an eternal resource would stay in place. Forced, it goes all the same: hidden
  // here because it is renewable, destroyed in the case of the other one.
  hidden.isEternal = hidden.renewable = true;
  NaturalResource_Base& spent = Resource("Spent");
  spent.isEternal = true;
  engine.RunFrames(1);
  hidden.ForceExtraction();
  hidden.ForceExtraction();
  EXPECT_EQ(extractions, 1);
  // A forced extraction does not pass through the strike path, so the count stays at 0 and no
  // chips fly.
  EXPECT_EQ(hidden.index_extraction, 0);
  EXPECT_FALSE(hidden.damage_ps->IsPlaying());
  EXPECT_FALSE(hidden.Owner().ActiveSelf());
  // Taken beforehand, because the plain reference to the resource is no longer usable once the
  // object is destroyed, while this one turns empty.
  engine::Ref<engine::SceneObject> spentObject(&spent.Owner());
  spent.ForceExtraction();
  EXPECT_EQ(extractions, 2);
  engine.RunFrames(1);
  EXPECT_FALSE(spentObject);
}

TEST_F(Resources, ASpentResourceLosesItsComponentAtOnceAndItsObjectAfterTheDelay) {
  NaturalResource_Base& r = Resource("Tree");
  r.destroy_delay = 2;
  engine::Ref<engine::SceneObject> object(&r.Owner());
  engine::Ref<NaturalResource_Base> component(&r);
  engine.RunFrames(1);
  Strike(r, 3);
  // This frame removes the component, so from here on r must not be touched; only the two Refs can
  // be asked.
  engine.RunFrames(1);
  EXPECT_FALSE(component);
  ASSERT_TRUE(object);
  EXPECT_FALSE(Listed(component.Get()));
  // 1 + 118 = 119 frames fall just short of the 120 that make up 2 s, and the two frames after
  // that go past it.
  engine.RunFrames(118);
  EXPECT_TRUE(object);
  engine.RunFrames(2);
  EXPECT_FALSE(object);
}

TEST_F(Resources, AResumeWithoutAWaitHappensInTheSameFrame) {
  for (float timer : {0.0f, -1.0f}) {
    NaturalResource_Base& r = Resource("Tree");
    r.renewable = true;
    engine.RunFrames(1);
    Strike(r, 3);
    // No frame runs between this call and the checks, so a resume that waited even one frame would
    // fail them.
    r.ResumeByTimer(timer);
    EXPECT_TRUE(r.Owner().ActiveSelf()) << timer;
    EXPECT_TRUE(r.animator->IsTriggerSet("resume")) << timer;
    EXPECT_TRUE(Listed(&r)) << timer;
  }
}

TEST_F(Resources, AHiddenResourceComesBackAfterItsWaitAndSettlesWithItsCollidersOff) {
  NaturalResource_Base& r = Resource("Tree");
  r.renewable = true;
  engine.RunFrames(1);
  Strike(r, 3);
  r.ResumeByTimer(5);
  // 5 s are 300 frames: at 299 the resource is still hidden, and the next frame shows it.
  engine.RunFrames(299);
  EXPECT_FALSE(r.Owner().ActiveSelf());
  engine.RunFrames(1);
  ASSERT_TRUE(r.Owner().ActiveSelf());
  // For the next 0.8 s, 48 frames, the resource is visible but cannot be hit, and extraction_ready
  // stays set; both change together on the 48th frame.
  EXPECT_FALSE(CollidersOn(r));
  EXPECT_TRUE(r.extraction_ready);
  engine.RunFrames(47);
  EXPECT_FALSE(CollidersOn(r));
  engine.RunFrames(1);
  EXPECT_TRUE(CollidersOn(r));
  EXPECT_FALSE(r.extraction_ready);
  // After a resume one strike extracts instead of three, and the renewable resource hides again.
  r.OnDamage();
  EXPECT_EQ(extractions, 2);
  EXPECT_FALSE(r.Owner().ActiveSelf());
}

// Two distances are in play: the one from the centre decides who qualifies, the one from the
// initiator decides who wins. With the initiator at x = -10, the automatic and hidden resources
// are 9 and 8 away and would beat the expected one at about 10.4, so their being passed over shows
// that they are excluded.
TEST_F(Resources, TheNearestQueryTakesOnlyWhatLiesStrictlyInsideItsRadius) {
  engine::Transform& center = world.CreateObject("Center").GetTransform();
  engine::Transform& initiator = world.CreateObject("Gatherer").GetTransform();
  initiator.SetPosition({-10, 0, 0});
  NaturalResource_Base& onTheEdge = Resource("Edge", {3, 0, 0});
  // With height counted it would lie about 5.8 from the centre and fall outside the radius of 3.
  NaturalResource_Base& inside = Resource("Inside", {0, 5, 2.9f});  // height does not count
  NaturalResource_Base& automatic = Resource("Automatic", {-1, 0, 0});
  automatic.automatic = true;
  NaturalResource_Base& hidden = Resource("Hidden", {-2, 0, 0});
  hidden.renewable = true;
  engine.RunFrames(1);
  hidden.ForceExtraction();
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 3), &inside);
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 2.9f), nullptr);
  // Equally near the initiator: the one listed first wins.
  NaturalResource_Base& twin = Resource("Twin", {0, 0, -2.9f});
  engine.RunFrames(1);
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 3), &inside);
  EXPECT_NE(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 3), &twin);
  // From here the edge resource is 7 away and the inner one about 10.4, and the radius of 3.01 now
  // lets the edge one in.
  initiator.SetPosition({10, 0, 0});
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 3.01f), &onTheEdge);
  // Nothing 1000 or more away from the initiator is ever returned.
  initiator.SetPosition({2000, 0, 0});
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(initiator, center, 5), nullptr);
}

TEST_F(Resources, AResourceOfALevelThatWentWithoutItsHooksIsNeverFound) {
  {
    // The list of resources is static and outlives this inner engine, whose tree nobody destroys
    // by hand; the search afterwards must not return it.
    engine::Engine earlier;
    earlier.GetWorld().CreateObject("OldTree").AddComponent<NaturalResource_Base>();
    earlier.RunFrames(1);
  }
  engine::Transform& here = world.CreateObject("Here").GetTransform();
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(here, here, 100), nullptr);
  // A new tree is found, so the null result above does not come from a list that stopped working.
  NaturalResource_Base& r = Resource("Tree");
  engine.RunFrames(1);
  EXPECT_EQ(NaturalResource_Base::GetNearestObjectInRadius(here, here, 100), &r);
}

TEST_F(Resources, TheGenerationPointFallsBackToTheResourceAndScenesErrorsAreReported) {
  NaturalResource_Base& r = Resource("Tree");
  engine.RunFrames(1);
  EXPECT_EQ(r.generation_point.Get(), &r.GetTransform());
  engine::LogCapture log;
  // With a product the call ends in the error that GotoPlayer logs; with null the error names the
  // resource, so the scene object to correct can be found.
  r.OnCreateProduct(wood);
  r.OnCreateProduct(nullptr);
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[0], "Goto Player - no player");
  EXPECT_NE(log.Errors()[1].find("Tree"), std::string::npos);
}

}  // namespace
}  // namespace game
