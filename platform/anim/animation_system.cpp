/*
 * Connects animation controllers to the engine: a service steps them from the engine's animation
 * slot with the clock's frame time, and two registration functions announce the component type and
 * the controller asset kind.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/guard.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/component_registry.h"

namespace engine {

void AnimationSystem::Advance(World& world, float seconds) {
  for (AnimationController* c : world.FindObjectsOfType<AnimationController>()) {
    // An earlier controller's event may have switched this one off.
    if (!c->IsActiveAndEnabled()) continue;
    Guarded(c, "animation", [&] { c->Advance(seconds); });
  }
}

AnimationSystem& InstallAnimation(Engine& engine) {
  // A repeated call returns the service already installed; adding the slot callback again would
  // advance controllers twice a frame.
  if (AnimationSystem* existing = engine.FindService<AnimationSystem>()) return *existing;
  AnimationSystem& system = engine.AddService(std::make_unique<AnimationSystem>());
  // The callback holds references, so the engine and the service must outlive it.
  engine.Slots().advanceAnimation.Add([&engine, &system] {
    system.Advance(engine.GetWorld(), engine.GetClock().DeltaTime());
  });
  return system;
}

void RegisterAnimComponents(ComponentRegistry& registry) { registry.Register<AnimationController>(); }

void RegisterAnimAssetKinds(AssetLibrary& library) {
  library.AddKind("controller", "controllers", [](const Json& file, ReadContext& ctx) -> std::unique_ptr<Asset> {
    return AnimatorControllerAsset::FromJson(file, ctx);
  });
}

}  // namespace engine
