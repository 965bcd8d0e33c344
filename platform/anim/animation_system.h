#pragma once

#include "platform/loop/engine.h"

namespace engine {

class AnimationController;
class AssetLibrary;
class ComponentRegistry;

// Advances every active and enabled animation controller once a frame, in creation order,
// with the frame's scaled time (so a time scale of 0 freezes them).
class AnimationSystem final : public EngineService {
 public:
  void Advance(World& world, float seconds);
};

// Adds the animation system to the engine and its step to the animation slot of the frame.
AnimationSystem& InstallAnimation(Engine& engine);

void RegisterAnimComponents(ComponentRegistry& registry);
// "@controller:Name" reads assets/controllers/Name.json.
void RegisterAnimAssetKinds(AssetLibrary& library);

}  // namespace engine
