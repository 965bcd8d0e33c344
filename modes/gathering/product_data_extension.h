#pragma once

#include "modes/gathering/product_records.h"

#include <string_view>
#include <vector>

namespace game {

// Counting over stock lists and fill lists. Ids are not kept unique inside a list: every
// operation works on the first entry whose product id equals the one asked for and leaves later
// ones alone. Entries are never removed; one whose count reaches 0 stays. Entries without a
// product match no id and are passed over.
namespace Product_Data_Extension {

// One more of `product` arrived: no upper bound, and nothing when the list does not need it.
void AddExistProduct(std::vector<Fill_Product_Data>& list, const NaturalProduct_Base& product);
// Adds to the product's entry, or appends one.
void AddProduct(std::vector<Product_Count>& list, NaturalProduct_Base& product, int amount);
// How much of `amount` the list can give; 0 when the product is not in it.
int Diff(const std::vector<Product_Count>& list, const NaturalProduct_Base& product, int amount);
// Takes `amount` away, leaving at least 0; nothing when the product is not in it.
void RemoveProduct(std::vector<Product_Count>& list, const NaturalProduct_Base& product, int amount);
void RemoveProduct(std::vector<Product_Count>& list, std::string_view productId, int amount);
int GetCount(const std::vector<Product_Count>& list, std::string_view productId);
// Takes the whole ingredient or nothing: true when it was taken.
bool RemoveIngredient(std::vector<Product_Count>& list, const Ingredient& ingredient);

}  // namespace Product_Data_Extension
}  // namespace game
