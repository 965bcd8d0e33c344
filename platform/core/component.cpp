/*
 * Passes a component's questions about its transform, name and activity on to the object that
 * holds it; of the methods that read object_, only DebugName checks for a component not yet
 * attached.
 */
#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/core/world.h"

#include <fmt/format.h>

namespace engine {

Component::~Component() = default;

void Component::Describe(Schema& s) {
  s.Method("SetEnabled", &Component::SetEnabled);
}

std::string Component::DebugName() const {
  return fmt::format("{} on '{}'", TypeName(), object_ ? object_->Path() : std::string("?"));
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

// The world applies the change; enabled_ is not written here.
void Component::SetEnabled(bool enabled) { object_->GetWorld().SetComponentEnabled(*this, enabled); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

}  // namespace engine
