#pragma once

#include "modes/gathering/natural_product_base.h"
#include "modes/gathering/natural_resource_base.h"
#include "modes/gathering/product_records.h"
#include "modes/gathering/trigger_zone.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <string_view>
#include <vector>

namespace game {

// The level's store of gathered products and the one that sends them to the building sites.
// Resources fill it from their extraction callbacks (`AddFromResource`, `Add`). On every send
// round it gives each zone, in list order, one product of what the zone's next stage still needs
// minus what is already flying there: a pooled copy launched from `launch_point`, taken off the
// stock as it leaves. It never sends a site more than it can still count.
class Stockpile final : public engine::Component {
  ENGINE_COMPONENT(Stockpile, Component)

 public:
  // Designer settings.
  std::vector<Product_Count> stock;  // what the level starts with; products are templates
  std::vector<engine::Ref<TriggerZone>> zones;
  engine::Ref<engine::Transform> launch_point;  // where products take off; the stockpile itself when unset
  float send_interval = 0.2f;  // seconds of game time between send rounds; 0 or less: every frame

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // One more of the product in stock.
  void Add(NaturalProduct_Base& product);
  // `count` more; nothing for 0 or less.
  void Add(NaturalProduct_Base& product, int count);
  // The resource's yield: `generation_count` of its product.
  void AddFromResource(NaturalResource_Base& resource);
  // Products this stockpile sent that are still flying to `zone`, of that id.
  int InFlight(const TriggerZone& zone, std::string_view productId) const;

 private:
  struct Flight {
    engine::Ref<NaturalProduct_Base> product;
    engine::Ref<TriggerZone> zone;
  };

  void SendRound();
  // Launches one product toward the zone when it needs one; whether it did.
  bool SendOne(TriggerZone& zone);
  bool Launch(NaturalProduct_Base& prefab, TriggerZone& zone);
  static bool StillFlying(const Flight& f);

  std::vector<Flight> flights_;
  float sinceRound_ = 0;
  bool reportedNoPool_ = false;
};

}  // namespace game
