#pragma once

#include "platform/anim/animator_controller_asset.h"

#include <string>
#include <vector>

namespace engine {

class SceneManager;
class SceneObject;
class Transform;

// The object a track writes, found from the controller's own transform; nullptr when the path
// leads nowhere.
Transform* TrackTarget(const Transform& animated, const AnimatorControllerAsset::Track& track);
// Why the track cannot be written on `target` (none, or without the component its property
// needs), or an empty text when it can.
std::string TrackTargetProblem(const AnimatorControllerAsset::Track& track, const Transform* target);

// Adds every track that an animation controller under `root` cannot write to `faults`, each
// once per controller, target and property; for the scene checker.
void CheckTrackTargets(const SceneObject& root, const std::string& file, std::vector<std::string>& faults);
// Makes the scene checker run CheckTrackTargets over every scene and template.
void AddTrackTargetCheck(SceneManager& scenes);

}  // namespace engine
