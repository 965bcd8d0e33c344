#pragma once

#include "modes/gathering/natural_resource_base.h"
#include "modes/gathering/product_id_tool.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// A worker's hand: one tool per product id, and a default tool for products no listed tool
// works on. The tool chosen last stays current until another is chosen.
class ToolsController final : public engine::Component {
  ENGINE_COMPONENT(ToolsController, Component)

 public:
  engine::Ref<engine::Transform> default_tool;
  std::vector<ProductID_Tool> tools;
  std::optional<ProductID_Tool> current_tool;  // run time

  // The current tool's product id; empty before any tool was chosen. The default tool's
  // record reads "wood".
  std::string CurrentTargetProductID() const;
  // The current tool's object, or the default tool before any was chosen.
  engine::Transform* ToolTransform() const;
  // Turns the listed tools off; the current tool stays current.
  void DeactivateAll();
  // Chooses the tool of the resources' most common product; returns its animation number.
  int ActivateTool(const std::vector<engine::Ref<NaturalResource_Base>>& list);
  int ActivateTool(const std::string& target_id);
  int ActivateTool_LastOccurrence(const std::string& target_id);
  int AnimationNumber_FirstOccurrence(const std::string& target_id) const;
  int AdditionalAnimationNumber(const std::string& target_id) const;

  void Describe(engine::Schema& s) override;
};

}  // namespace game
