/*
 * Checks a building site that collects products stage by stage, driven by direct AddProduct calls
 * instead of flying products. A zone needs one frame before it collects; from then on a delivery
 * ticks the animator, counts towards the stage after the current one and, once that stage's needs
 * are met, builds it at once within the same call. Building fires the stage's effect and events,
 * shows its objects and moves the fill list on to the next stage. After the last stage the list is
 * null and the collider is off. The widget follows these steps, but the zone must not depend on
 * it.
 */
#include "modes/gathering/trigger_zone.h"

#include "modes/gathering/product_data_extension.h"
#include "platform/app/log.h"
#include "platform/render/particle_effect.h"
#include "tests/modes/gathering/site_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

class Sites : public SiteWorld {
 protected:
  // Clears the trigger after reading it, so the next call reports only on deliveries made since
  // this one.
  bool Ticked(TriggerZone& zone) {
    const bool set = zone.anim->IsTriggerSet("tick");
    zone.anim->ResetTrigger("tick");
    return set;
  }
  void Deliver(TriggerZone& zone, NaturalProduct_Base& product, int times = 1) {
    for (int i = 0; i < times; ++i) zone.AddProduct(product);
  }
};

TEST_F(Sites, StagesShowInOrderAndTheLastOneClosesTheZone) {
  TriggerZone& zone = Zone("House", {}, {{}, {{wood, 2}}, {{wood, 1}, {stone, 1}}});
  zone.stages[1].DisableOnUpgraded = true;  // the scaffold goes once the roof is on; the ground stays
  auto& dust = world.CreateObject("Dust", &zone.GetTransform()).AddComponent<engine::ParticleEffect>();
  zone.stages[1].activate_effect.Reset(&dust);
  std::vector<std::string> seen;
  for (int i : {1, 2})
    zone.stages[static_cast<size_t>(i)].activate_events.emplace_back().AddListener([&, i] {
      seen.push_back("stage " + std::to_string(i) + (Shown(zone, i) ? " shown" : " hidden"));
    });

  UI_TriggerZone_Widget& widget = Widget(zone);
  Deliver(zone, *wood);  // before its first frame the zone collects nothing
  engine.RunFrames(1);
  EXPECT_EQ(Labels(widget), std::vector<std::string>{"0/2"});
  EXPECT_TRUE(Shown(zone, 0));
  EXPECT_FALSE(Shown(zone, 1));
  EXPECT_FALSE(Shown(zone, 2));
  // The fill list is the stage's own vector, not a copy, so counts read through either are the
  // same.
  ASSERT_EQ(zone.CurrentFillList(), &zone.stages[1].target_products);
  EXPECT_EQ(Arrived(zone), 0);

  const int plays = dust.PlayCount();
  // The second wood meets the need of 2, so the stage is built before this call returns and the
  // checks below need no frame.
  Deliver(zone, *wood, 2);
  EXPECT_EQ(dust.PlayCount(), plays + 1);  // restarted though it was still playing
  EXPECT_EQ(seen, std::vector<std::string>{"stage 1 hidden"});  // fired before it shows
  // The index names the last stage built, so the needs being collected are those of index + 1.
  EXPECT_EQ(zone.IndexStage(), 1);
  EXPECT_TRUE(Shown(zone, 0));
  EXPECT_TRUE(Shown(zone, 1));
  EXPECT_FALSE(Shown(zone, 2));
  ASSERT_EQ(zone.CurrentFillList(), &zone.stages[2].target_products);
  EXPECT_TRUE(zone.collider->Enabled());
  EXPECT_FLOAT_EQ(zone.AfterUpgradeCooldownLeft(), 2);
  EXPECT_FALSE(Pulsed(widget));
  // Half a second takes the cooldown from 2 to 1.5, and gives the widget frames in which to
  // replace its single slot with two.
  Seconds(0.5);
  EXPECT_EQ(Labels(widget), (std::vector<std::string>{"0/1", "0/1"}));
  EXPECT_NEAR(zone.AfterUpgradeCooldownLeft(), 1.5f, 1e-3);

  // The cooldown still has about 1.5 s left here, and deliveries count all the same.
  Deliver(zone, *wood);
  Deliver(zone, *stone);
  EXPECT_EQ(seen, (std::vector<std::string>{"stage 1 hidden", "stage 2 hidden"}));
  EXPECT_EQ(zone.IndexStage(), 2);
  EXPECT_TRUE(Shown(zone, 0));
  EXPECT_FALSE(Shown(zone, 1));
  EXPECT_TRUE(Shown(zone, 2));
  EXPECT_EQ(zone.CurrentFillList(), nullptr);
  EXPECT_FALSE(zone.collider->Enabled());
  EXPECT_TRUE(Pulsed(widget));
  engine.RunFrames(1);
  EXPECT_EQ(Labels(widget), (std::vector<std::string>{"1/1", "1/1"}));  // the completed needs stay shown
  Seconds(3);
  EXPECT_LT(zone.AfterUpgradeCooldownLeft(), 0);
  // A frame takes off 1/60, about 0.0167, so the first value below 0 cannot be lower than that.
  EXPECT_GT(zone.AfterUpgradeCooldownLeft(), -0.02f);  // stops counting once below 0
}

TEST_F(Sites, UnneededProductsTickButCountNothingAndAfterTheLastStageNothingAtAll) {
  TriggerZone& zone = Zone("Well", {}, {{}, {{wood, 1}}});
  UI_TriggerZone_Widget& widget = Widget(zone);
  engine.RunFrames(1);
  ASSERT_FALSE(widget.slider_fill_coroutine.Running());  // an empty bar has nowhere to rise
  // Raised by hand so that a reset to 0 can be seen.
  widget.fill_progress->SetFillAmount(0.5f);
  Deliver(zone, *stone);
  EXPECT_FLOAT_EQ(widget.fill_progress->FillAmount(), 0);  // shown afresh: the bar drops to 0 of 1
  EXPECT_TRUE(Ticked(zone));
  EXPECT_EQ(Arrived(zone), 0);
  EXPECT_EQ(zone.IndexStage(), 0);
  Deliver(zone, *wood);
  EXPECT_TRUE(Ticked(zone));  // the delivery that completes the site ticks too
  EXPECT_EQ(zone.IndexStage(), 1);
  // Read after completion and compared below, to show that a finished stage's count no longer
  // moves.
  const int woodCount = zone.stages[1].target_products[0].current_count;
  Deliver(zone, *wood);
  EXPECT_FALSE(Ticked(zone));
  EXPECT_EQ(zone.stages[1].target_products[0].current_count, woodCount);
}

TEST_F(Sites, NeedsAreCountedOnTheFirstEntryOfTheirIdOnly) {
  struct Case {
    const char* name;
    std::vector<std::pair<NaturalProduct_Base*, int>> needs;
    std::vector<NaturalProduct_Base*> deliveries;
    std::vector<int> counts;  // per need, after the deliveries; empty once built
    int stage;
  };
  NaturalProduct_Base* w = wood;
  NaturalProduct_Base* s = stone;
  // Counts may pass the target: four woods on a need of 2 read 4, and the stage still waits for
  // stone. With wood listed twice, five deliveries all land on the first entry, the second stays
  // at 0 and the stage is never built.
  const std::vector<Case> cases = {
      {"overfill waits for the other needs", {{w, 2}, {s, 1}}, {w, w, w, w}, {4, 0}, 0},
      {"overfill then the rest", {{w, 2}, {s, 1}}, {w, w, w, w, s}, {}, 1},
      {"no needs: any delivery builds", {}, {s}, {}, 1},
      {"the same product twice never fills the second", {{w, 2}, {w, 2}}, {w, w, w, w, w}, {5, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra third stage keeps the zone open after stage 1 is built, so finishing it is not
    // also the end of the site.
    TriggerZone& zone = Zone(c.name, {}, {{}, c.needs, {{w, 1}}});
    engine.RunFrames(1);
    for (NaturalProduct_Base* p : c.deliveries) Deliver(zone, *p);
    EXPECT_EQ(zone.IndexStage(), c.stage);
    for (size_t i = 0; i < c.counts.size(); ++i) EXPECT_EQ(zone.stages[1].target_products[i].current_count, c.counts[i]);
  }
}

TEST_F(Sites, AZoneOfOneStageOrNoneIsCompleteFromItsFirstFrame) {
  TriggerZone& one = Zone("One", {}, {{}});
  TriggerZone& none = Zone("None", {}, {});
  Widget(one);
  Widget(none);
  engine.RunFrames(1);
  for (TriggerZone* zone : {&one, &none}) {
    // Such a zone is closed without a delivery having finished it, so the final pulse is not
    // played.
    EXPECT_FALSE(Pulsed(*zone->ui_widget));
    EXPECT_EQ(zone->CurrentFillList(), nullptr);
    EXPECT_FALSE(zone->collider->Enabled());
    Deliver(*zone, *wood);
    EXPECT_FALSE(Ticked(*zone));
  }
  EXPECT_TRUE(Shown(one, 0));
}

TEST_F(Sites, ABrokenWidgetIsLoggedAndTheSiteStillBuilds) {
  TriggerZone& zone = Zone("Shed", {}, {{}, {{wood, 1}}, {{wood, 1}}});
  // The prefab is removed before the first frame, so the widget already lacks it when the zone
  // first has needs to show.
  Widget(zone).slot_prefab.Reset();
  engine::LogCapture log;
  engine.RunFrames(1);
  Deliver(zone, *wood);
  EXPECT_EQ(zone.IndexStage(), 1);
  EXPECT_TRUE(Shown(zone, 1));
  EXPECT_GE(log.Count(engine::LogLevel::Error, "Init"), 1);  // repeats within a second are folded
}

TEST_F(Sites, TargetedCaptureCountTakesWhatIsMissingOfWhatIsCarried) {
  NaturalProduct_Base& gold = Product("gold");
  TriggerZone& zone = Zone("Mill", {}, {{}, {{wood, 5}, {stone, 1}, {&gold, 2}}});
  EXPECT_TRUE(zone.TargetedCaptureCount({{wood, 10}}).empty());  // not collecting before its first frame
  engine.RunFrames(1);
  Deliver(zone, *wood, 3);
  Deliver(zone, *stone);
  const std::vector<Product_Count> carried{{wood, 10}, {stone, 4}};
  // Each result is the smaller of what is missing and what is carried: wood lacks 5 - 3 = 2 and 10
  // are carried, so 2.
  const std::vector<Product_Count> taken = zone.TargetedCaptureCount(carried);
  ASSERT_EQ(taken.size(), 1u);  // stone is full, gold is not carried
  EXPECT_EQ(taken[0].product.Get(), wood);
  EXPECT_EQ(taken[0].count, 2);
  // The call is only a question: neither the carried list nor the zone's own counts change.
  EXPECT_EQ(carried[0].count, 10);
  EXPECT_EQ(Arrived(zone), 3);
  // Here the carried amount is the limit for wood, 1 of the 2 missing, while gold is limited by
  // its need, 2 of the 5 carried.
  const std::vector<Product_Count> few = zone.TargetedCaptureCount({{wood, 1}, {&gold, 5}});
  ASSERT_EQ(few.size(), 2u);
  EXPECT_EQ(few[0].count, 1);
  EXPECT_EQ(few[1].product.Get(), &gold);
  EXPECT_EQ(few[1].count, 2);
}

}  // namespace
}  // namespace game::testing
