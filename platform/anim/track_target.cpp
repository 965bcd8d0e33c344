/*
 * Finds the object an animation track writes and says in words why a track cannot be written.
 * CheckTrackTargets joins the two: it resolves each track from its controller's transform, passes
 * the result on even when null, and turns each non-empty answer into a fault line.
 */
#include "platform/anim/track_target.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

#include <set>

namespace engine {

Transform* TrackTarget(const Transform& animated, const AnimatorControllerAsset::Track& track) {
  // The cast gives the controller's own object the same writable result type as a child found by
  // path.
  return track.target.empty() ? const_cast<Transform*>(&animated) : animated.Find(track.target);
}

std::string TrackTargetProblem(const AnimatorControllerAsset::Track& track, const Transform* target) {
  using Property = AnimatorControllerAsset::TrackProperty;
  // Must come first, as the checks below go through the target. Position, scale and the active
  // flag need no component, so they pass once the object exists.
  if (!target) return "there is no child '" + track.target + "' below the controller's object";
  const SceneObject& object = target->Owner();
  if (track.property == Property::CanvasGroupAlpha && !object.GetComponent<CanvasGroup>())
    return "'" + object.Path() + "' has no CanvasGroup to fade; give it one";
  if (track.property == Property::ColorAlpha && !object.GetComponent<Graphic>())
    return "'" + object.Path() + "' has no Image or Label whose colour to fade";
  return {};
}

void CheckTrackTargets(const SceneObject& root, const std::string& file, std::vector<std::string>& faults) {
  for (AnimationController* c : root.GetComponentsInChildren<AnimationController>(true)) {
    const AnimatorControllerAsset* asset = c->controller.Get();
    if (!asset) continue;
    std::set<std::pair<std::string, int>> seen;
    for (const AnimatorControllerAsset::State& state : asset->States()) {
      for (const AnimatorControllerAsset::Track& track : state.tracks) {
        // The problem depends only on target and property, so a bad track repeated in several
        // states is reported once, under the first state that has it.
        if (!seen.insert({track.target, static_cast<int>(track.property)}).second) continue;
        const std::string problem = TrackTargetProblem(track, TrackTarget(c->GetTransform(), track));
        if (problem.empty()) continue;
        faults.push_back(file + ": object '" + c->Owner().Path() + "': AnimationController: state '" + state.name +
                         "' of controller '" + asset->Name() + "' has a track of " + track.Description() + ", but " + problem);
      }
    }
  }
}

void AddTrackTargetCheck(SceneManager& scenes) { scenes.AddContentCheck(CheckTrackTargets); }

}  // namespace engine
