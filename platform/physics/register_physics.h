#pragma once

namespace engine {

class ComponentRegistry;

// BoxCollider, SphereCollider, CapsuleCollider and Rigidbody, by their type names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
