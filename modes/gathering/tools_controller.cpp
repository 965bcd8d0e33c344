/*
 * Keeps the record of the tool last chosen and hands the search and switching to
 * ProductID_Tool_Extension. The activating calls replace that record; the animation number queries
 * only read the list, so they leave the current tool alone.
 */
#include "modes/gathering/tools_controller.h"

#include "platform/core/field_codecs.h"

namespace game {

namespace pte = ProductID_Tool_Extension;

void ToolsController::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("default_tool", default_tool);
  s.Field("tools", tools);
  s.Method("DeactivateAll", &ToolsController::DeactivateAll);
}

std::string ToolsController::CurrentTargetProductID() const {
  return current_tool ? current_tool->product_id : std::string();
}

engine::Transform* ToolsController::ToolTransform() const {
  // The test is whether a tool was chosen, not whether its object is set: a chosen record without
  // an object gives null, not the default tool.
  return current_tool ? current_tool->tool.Get() : default_tool.Get();
}

void ToolsController::DeactivateAll() { pte::DeactivateAll(tools); }

int ToolsController::ActivateTool(const std::vector<engine::Ref<NaturalResource_Base>>& list) {
  // Reduces the resources to one id, then chooses as for that id.
  return ActivateTool(pte::DominantID(list));
}

int ToolsController::ActivateTool(const std::string& target_id) {
  current_tool = pte::Activate(tools, target_id, default_tool.Get());
  return current_tool->animation_number;
}

int ToolsController::ActivateTool_LastOccurrence(const std::string& target_id) {
  current_tool = pte::Activate_LastOccurrence(tools, target_id, default_tool.Get());
  return current_tool->animation_number;
}

int ToolsController::AnimationNumber_FirstOccurrence(const std::string& target_id) const {
  return pte::AnimationNumber(tools, target_id);
}

int ToolsController::AdditionalAnimationNumber(const std::string& target_id) const {
  return pte::AdditionalAnimationNumber(tools, target_id);
}

}  // namespace game
