/*
 * Picks a worker's tool for a product and switches the tool objects so that the chosen one shows.
 * DominantID reduces the resources in reach to one product id, which the Activate functions look
 * up to show a tool and return its entry. The AnimationNumber functions do the same lookup without
 * touching any object.
 */
#include "modes/gathering/product_id_tool.h"

#include "platform/core/field_codecs.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <utility>

namespace game {

void ProductID_Tool::Describe(engine::Schema& s) {
  s.Field("product_id", product_id);
  s.Field("tool", tool);
  s.Field("animation_number", animation_number);
  s.Field("additional_animation_number", additional_animation_number);
}

namespace ProductID_Tool_Extension {
namespace {

// Points into the list, so the result holds only while the list is unchanged; null when no entry
// has the id.
const ProductID_Tool* First(const std::vector<ProductID_Tool>& list, std::string_view id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const ProductID_Tool& t) { return t.product_id == id; });
  return it == list.end() ? nullptr : &*it;
}

// Searches from the back, so a later entry overrides an earlier one with the same id.
const ProductID_Tool* Last(const std::vector<ProductID_Tool>& list, std::string_view id) {
  auto it = std::find_if(list.rbegin(), list.rend(), [id](const ProductID_Tool& t) { return t.product_id == id; });
  return it == list.rend() ? nullptr : &*it;
}

// Everything goes off first; the other way round, the chosen tool would be switched off again. The
// result is a copy, so it does not depend on the list afterwards. A matching entry without a tool
// object is still returned, and the default tool is not used in its place.
ProductID_Tool Take(const std::vector<ProductID_Tool>& list, const ProductID_Tool* chosen,
                    engine::Transform* default_tool) {
  DeactivateAll(list);
  if (chosen) {
    if (chosen->tool) chosen->tool->Owner().SetActive(true);
    return *chosen;
  }
  if (default_tool) default_tool->Owner().SetActive(true);
  ProductID_Tool fallback;
  fallback.tool.Reset(default_tool);
  return fallback;
}

}  // namespace

void DeactivateAll(const std::vector<ProductID_Tool>& list) {
  for (const ProductID_Tool& t : list)
    if (t.tool) t.tool->Owner().SetActive(false);
}

// Tallies per id, then takes the highest. Wood, stone, stone gives stone; wood, stone, stone, wood
// is a tie at 2 and gives wood.
std::string DominantID(const std::vector<engine::Ref<NaturalResource_Base>>& list) {
  // Few resources are ever in reach at once: counting in first-met order keeps ties simple.
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& entry : list) {
    const NaturalResource_Base* resource = entry.Get();
    if (!resource) continue;
    std::string id = resource->GetProductID();
    auto it = std::find_if(counts.begin(), counts.end(), [&id](const auto& c) { return c.first == id; });
    if (it == counts.end()) counts.emplace_back(std::move(id), 1);
    else ++it->second;
  }
  // Null only for an empty tally, where the loop below does not run and so never reads through it.
  const auto* best = counts.empty() ? nullptr : &counts.front();
  for (const auto& c : counts)
    if (c.second > best->second) best = &c;
  return best ? best->first : std::string();
}

ProductID_Tool Activate(const std::vector<ProductID_Tool>& list, std::string_view target_id,
                        engine::Transform* default_tool) {
  return Take(list, First(list, target_id), default_tool);
}

ProductID_Tool Activate_LastOccurrence(const std::vector<ProductID_Tool>& list, std::string_view target_id,
                                       engine::Transform* default_tool) {
  return Take(list, Last(list, target_id), default_tool);
}

// A result of 0 can also be the number of an entry that exists, so it does not prove that the id
// is missing.
int AnimationNumber(const std::vector<ProductID_Tool>& list, std::string_view target_id) {
  const ProductID_Tool* t = First(list, target_id);
  return t ? t->animation_number : 0;
}

int AnimationNumber_LastOccurrence(const std::vector<ProductID_Tool>& list, std::string_view target_id) {
  const ProductID_Tool* t = Last(list, target_id);
  return t ? t->animation_number : 0;
}

int AdditionalAnimationNumber(const std::vector<ProductID_Tool>& list, std::string_view target_id) {
  const ProductID_Tool* t = First(list, target_id);
  return t ? t->additional_animation_number : 0;
}

}  // namespace ProductID_Tool_Extension
}  // namespace game
