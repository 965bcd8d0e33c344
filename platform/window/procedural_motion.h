#pragma once

#include "platform/core/math.h"

#include <string_view>

namespace engine {

class AnimationController;

// What an animation controller shows at a moment, read from its state and parameters: the game
// has no skeletal meshes, so the window moves the whole model to say what a unit is doing.
struct MotionInput {
  std::string_view state;
  float stateTime = 0;  // normalised time in the state; the whole part counts loops
  bool moving = false;  // the "Moving" parameter (or a walking state)
  bool winning = false;  // the "win" parameter (or a victory state)
  double time = 0;  // seconds since start, for the steady loops (bob, hop, whirl)
};

MotionInput ReadMotion(AnimationController& controller, double time);

// The pose added in the controller object's own space: a walk bob while moving, a lunge on
// "attack", a fall on "death", a hop on "win", a whirl on "spin"; the identity otherwise.
glm::mat4 ProceduralMotion(const MotionInput& in);

}  // namespace engine
