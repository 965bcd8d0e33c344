/*
 * Binds the product records' fields to the schema and tells coins from other products.
 */
#include "modes/gathering/product_records.h"

#include "platform/core/field_codecs.h"

namespace game {

// Without a product the cast yields null, so the entry does not count as a coin.
bool Product_Count::IsCoin() const { return dynamic_cast<const Product_Coin*>(product.Get()) != nullptr; }

void Product_Count::Describe(engine::Schema& s) {
  s.Field("product", product).Required();
  s.Field("count", count);
}

void Ingredient::Describe(engine::Schema& s) {
  s.Field("product_id", product_id).Required();
  s.Field("count", count);
}

void Fill_Product_Data::Describe(engine::Schema& s) {
  s.Field("product", product).Required();
  s.Field("max_count", max_count);
}

}  // namespace game
