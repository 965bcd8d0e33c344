#pragma once

#include "modes/gathering/natural_resource_base.h"
#include "platform/core/ref.h"
#include "platform/core/schema.h"
#include "platform/core/transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One tool of a worker's hand: the product it works on and the "blend_action" values that
// play its animations.
struct ProductID_Tool {
  std::string product_id = "wood";
  engine::Ref<engine::Transform> tool;  // held in the hand; also the parent of carried cargo
  int animation_number = 0;             // "blend_action" for striking or picking up
  int additional_animation_number = 0;  // "blend_action" for putting cargo of the product down

  void Describe(engine::Schema& s);
};

// Lookups over a tool list by product id. Ids are not kept unique in a list: most lookups use
// the first entry of an id, the `_LastOccurrence` ones the last. Entries without a tool object
// are passed over when tools are switched.
namespace ProductID_Tool_Extension {

// Turns every listed tool off; a default tool is not in the list and is left as it is.
void DeactivateAll(const std::vector<ProductID_Tool>& list);
// The product id met most often among the resources, hidden ones included; of ids met equally
// often, the one met first. Empty for a list with no live resource.
std::string DominantID(const std::vector<engine::Ref<NaturalResource_Base>>& list);
// Every listed tool off, then the tool of `target_id` on and its entry returned. With no entry
// for the id, the default tool (if any) goes on and a record holding it is returned, with the
// record's default product id "wood" and animation numbers 0.
ProductID_Tool Activate(const std::vector<ProductID_Tool>& list, std::string_view target_id,
                        engine::Transform* default_tool);
ProductID_Tool Activate_LastOccurrence(const std::vector<ProductID_Tool>& list, std::string_view target_id,
                                       engine::Transform* default_tool);
// The entry's numbers, or 0 when no entry has the id.
int AnimationNumber(const std::vector<ProductID_Tool>& list, std::string_view target_id);
int AnimationNumber_LastOccurrence(const std::vector<ProductID_Tool>& list, std::string_view target_id);
int AdditionalAnimationNumber(const std::vector<ProductID_Tool>& list, std::string_view target_id);

}  // namespace ProductID_Tool_Extension
}  // namespace game
