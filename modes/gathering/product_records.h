#pragma once

#include "modes/gathering/natural_product_base.h"
#include "platform/core/ref.h"
#include "platform/core/schema.h"

#include <string>

namespace game {

// A product with a count: one entry of a stock list.
struct Product_Count {
  engine::Ref<NaturalProduct_Base> product;
  int count = 1;

  Product_Count() = default;
  Product_Count(NaturalProduct_Base* product_, int count_) : product(product_), count(count_) {}

  // The product's class decides, not its id.
  bool IsCoin() const;
  void Describe(engine::Schema& s);
};

// An amount of a product named by its id.
struct Ingredient {
  std::string product_id = "wood";
  int count = 1;

  void Describe(engine::Schema& s);
};

// A product a build stage still needs: one entry of a fill list.
struct Fill_Product_Data {
  engine::Ref<NaturalProduct_Base> product;
  int max_count = 1;
  int current_count = 0;  // what has arrived; counted at run time, so not in scene files

  Fill_Product_Data() = default;
  Fill_Product_Data(NaturalProduct_Base* product_, int current_count_, int max_count_)
      : product(product_), max_count(max_count_), current_count(current_count_) {}

  bool IsFull() const { return current_count >= max_count; }
  int MissingCount() const { return current_count < max_count ? max_count - current_count : 0; }
  void Describe(engine::Schema& s);
};

}  // namespace game
