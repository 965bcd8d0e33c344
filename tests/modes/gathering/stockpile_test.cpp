#include "modes/gathering/stockpile.h"

#include "modes/gathering/product_data_extension.h"
#include "platform/app/log.h"
#include "tests/modes/gathering/site_world.h"
#include "util/pooler.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

using Product_Data_Extension::GetCount;

// A stockpile at the origin sending every frame; products fly at 4 units a second, so a site
// 4 units away gets each one a second after it leaves.
class Stockpiles : public SiteWorld {
 protected:
  Stockpiles() {
    world.CreateObject("Pooler").AddComponent<Pooler>();
    wood->speed = 4;
    stone->speed = 4;
    pile = &world.CreateObject("Stockpile").AddComponent<Stockpile>();
    pile->send_interval = 0;
  }
  // Copies of the product flying to the zone, seen from the products themselves.
  int Flying(const TriggerZone& zone, const std::string& id) {
    int n = 0;
    for (NaturalProduct_Base* p : world.FindObjectsOfType<NaturalProduct_Base>())
      n += p->can_fly && p->ID() == id && p->target == zone.point_for_product;
    return n;
  }

  Stockpile* pile = nullptr;
};

TEST_F(Stockpiles, NeverSendsMoreThanASiteStillNeedsCountingWhatIsInFlight) {
  TriggerZone& site = Zone("Site", {4, 0, 0}, {{}, {{wood, 3}, {stone, 2}}, {{wood, 2}}});
  pile->zones.emplace_back(site);
  pile->Add(*wood, 10);
  pile->Add(*stone);
  engine.RunFrames(1);  // the site's first frame: the round of this frame found it closed
  for (int frame = 0; frame < 20; ++frame) {
    engine.RunFrames(1);
    ASSERT_LE(Flying(site, "wood") + Arrived(site, 0), 3);
    ASSERT_LE(Flying(site, "stone") + Arrived(site, 1), 2);
  }
  EXPECT_EQ(Flying(site, "wood"), 3);
  EXPECT_EQ(Flying(site, "stone"), 1);
  EXPECT_EQ(pile->InFlight(site, "wood"), 3);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 7);  // taken off as they leave
  EXPECT_EQ(GetCount(pile->stock, "stone"), 0);
  Seconds(1.5);
  EXPECT_EQ(Arrived(site, 0), 3);
  EXPECT_EQ(Arrived(site, 1), 1);
  EXPECT_EQ(Flying(site, "wood"), 0);  // nothing more: the site waits for its second stone
  EXPECT_EQ(pile->InFlight(site, "wood"), 0);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 7);

  pile->Add(*stone);
  Seconds(1.5);
  EXPECT_EQ(site.IndexStage(), 1);
  // The next stage's two come from the copies that already flew: the pool hands them out again.
  Seconds(1.5);
  EXPECT_EQ(site.IndexStage(), 2);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 5);
  EXPECT_EQ(world.FindObjectsOfType<PoolingObject>().size(), 0u);  // all back, inactive
  ASSERT_EQ(Pooler::Instance()->pools.size(), 2u);
  EXPECT_EQ(Pooler::Instance()->pools[0].objects.size(), 3u);
  Seconds(1);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 5);  // a finished site takes nothing
}

TEST_F(Stockpiles, EachZoneGetsOneProductARoundFromTheLaunchPoint) {
  TriggerZone& near = Zone("Near", {4, 0, 0}, {{}, {{wood, 5}}});
  TriggerZone& far = Zone("Far", {0, 0, 8}, {{}, {{wood, 5}}});
  pile->zones = {near, far};
  pile->launch_point.Reset(&world.CreateObject("Chute").GetTransform());
  pile->launch_point->SetPosition({0, 2, 0});
  pile->send_interval = 0.5f;
  pile->Add(*wood, 3);
  engine.RunFrames(1);
  Seconds(0.5);
  EXPECT_EQ(Flying(near, "wood"), 1);
  EXPECT_EQ(Flying(far, "wood"), 1);
  for (NaturalProduct_Base* p : world.FindObjectsOfType<NaturalProduct_Base>())
    if (p->can_fly) {
      EXPECT_EQ(p->start_point, vec3(0, 2, 0));
    }
  Seconds(0.5);
  EXPECT_EQ(Flying(near, "wood"), 2);  // the first in the list takes the last one
  EXPECT_EQ(Flying(far, "wood"), 1);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 0);
}

// Deliveries count on the first need of an id only, so sending for a second need of the same id
// would drain the stock into a site that can never take it.
TEST_F(Stockpiles, ASecondNeedOfTheSameProductDrawsNothing) {
  TriggerZone& site = Zone("Site", {4, 0, 0}, {{}, {{wood, 2}, {wood, 3}}});
  pile->zones.emplace_back(site);
  pile->Add(*wood, 10);
  Seconds(4);
  EXPECT_EQ(Arrived(site, 0), 2);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 8);
}

TEST_F(Stockpiles, AResourcesYieldIsAddedAndALevelWithoutAPoolSendsNothingOnce) {
  auto& tree = world.CreateObject("Tree").AddComponent<NaturalResource_Base>();
  tree.product_prefab.Reset(wood);
  tree.generation_count = 4;
  pile->AddFromResource(tree);
  pile->Add(*wood, 0);
  pile->Add(*stone);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 4);
  EXPECT_EQ(GetCount(pile->stock, "stone"), 1);

  world.Destroy(Pooler::Instance()->Owner());
  engine.RunFrames(1);
  TriggerZone& site = Zone("Site", {4, 0, 0}, {{}, {{wood, 2}}});
  pile->zones.emplace_back(site);
  engine::LogCapture log;
  Seconds(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no Pooler"), 1);
  EXPECT_EQ(GetCount(pile->stock, "wood"), 4);
}

}  // namespace
}  // namespace game::testing
