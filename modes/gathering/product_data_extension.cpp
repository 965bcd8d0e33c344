/*
 * Implements the stock and fill list arithmetic on one shared lookup, FirstWithId. A missing
 * product is no error: reads give 0, removals change nothing, and only AddProduct creates an
 * entry.
 */
#include "modes/gathering/product_data_extension.h"

#include <algorithm>

namespace game::Product_Data_Extension {
namespace {

// The pointer leads into the vector, so it must not be kept across an append.
template <class Entry>
Entry* FirstWithId(std::vector<Entry>& list, std::string_view productId) {
  for (Entry& e : list)
    if (e.product && e.product->ID() == productId) return &e;
  return nullptr;
}

// The cast selects the overload above, without which this would call itself. It only reads, and
// the result becomes const again.
template <class Entry>
const Entry* FirstWithId(const std::vector<Entry>& list, std::string_view productId) {
  return FirstWithId(const_cast<std::vector<Entry>&>(list), productId);
}

}  // namespace

void AddExistProduct(std::vector<Fill_Product_Data>& list, const NaturalProduct_Base& product) {
  if (Fill_Product_Data* e = FirstWithId(list, product.ID())) e->current_count += 1;
}

void AddProduct(std::vector<Product_Count>& list, NaturalProduct_Base& product, int amount) {
  if (Product_Count* e = FirstWithId(list, product.ID())) e->count += amount;
  else list.emplace_back(&product, amount);
}

// With 3 in stock, asking for 5 gives 3 and asking for 2 gives 2.
int Diff(const std::vector<Product_Count>& list, const NaturalProduct_Base& product, int amount) {
  const Product_Count* e = FirstWithId(list, product.ID());
  return e ? std::min(e->count, amount) : 0;
}

void RemoveProduct(std::vector<Product_Count>& list, const NaturalProduct_Base& product, int amount) {
  RemoveProduct(list, product.ID(), amount);
}

void RemoveProduct(std::vector<Product_Count>& list, std::string_view productId, int amount) {
  if (Product_Count* e = FirstWithId(list, productId)) e->count = std::max(0, e->count - amount);
}

int GetCount(const std::vector<Product_Count>& list, std::string_view productId) {
  const Product_Count* e = FirstWithId(list, productId);
  return e ? e->count : 0;
}

// Checks before subtracting, so a refusal leaves the stock unchanged. Duplicate entries are not
// pooled: two of 2 each refuse an ingredient of 3.
bool RemoveIngredient(std::vector<Product_Count>& list, const Ingredient& ingredient) {
  Product_Count* e = FirstWithId(list, ingredient.product_id);
  if (!e || e->count < ingredient.count) return false;
  e->count -= ingredient.count;
  return true;
}

}  // namespace game::Product_Data_Extension
