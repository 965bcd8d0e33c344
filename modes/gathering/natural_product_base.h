#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

#include <string>

namespace game {

// A product (wood, coins, ...) as a scene object, usually a template. Two products are the same
// product exactly when their ids are equal, compared case-sensitively; which template an id
// comes from does not matter.
class NaturalProduct_Base : public engine::Component {
  ENGINE_COMPONENT(NaturalProduct_Base, Component)

 public:
  std::string id;                    // the product id, e.g. "wood"
  engine::Ref<engine::Sprite> icon;  // shown for the product in widgets

  const std::string& ID() const { return id; }

  void Describe(engine::Schema& s) override;

  // Products do not fly to a player in this game: the call is reported and changes nothing.
  void GotoPlayer();
};

// Coins are told apart by their class, not by their id.
class Product_Coin final : public NaturalProduct_Base {
  ENGINE_COMPONENT(Product_Coin, NaturalProduct_Base)
};

}  // namespace game
