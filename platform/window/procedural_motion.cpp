/*
 * Turns an animation controller's state and parameters into a rigid movement of the whole model.
 * ReadMotion takes the snapshot, and ProceduralMotion is a pure function of it. Death and attack
 * follow the state's own time, while spin, hop and bob follow the running clock.
 */
#include "platform/window/procedural_motion.h"

#include "platform/anim/animation_controller.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// False without a controller asset, or when the name exists with another type.
bool HasParameter(AnimationController& c, std::string_view name, AnimatorControllerAsset::ParameterType type) {
  const AnimatorControllerAsset* asset = c.controller.Get();
  if (!asset) return false;
  const int index = asset->FindParameter(name);
  return index >= 0 && asset->Parameters()[static_cast<size_t>(index)].type == type;
}

float Fraction(float t) { return t - std::floor(t); }

}  // namespace

MotionInput ReadMotion(AnimationController& controller, double time) {
  using Type = AnimatorControllerAsset::ParameterType;
  MotionInput in;
  in.state = controller.CurrentStateName();
  in.stateTime = controller.NormalizedTime();
  in.time = time;
  // Asking only for parameters the controller has keeps the controller from logging them.
  in.moving = in.state == "walk" || (HasParameter(controller, "Moving", Type::Bool) && controller.GetBool("Moving"));
  in.winning = in.state == "victory" || (HasParameter(controller, "win", Type::Bool) && controller.GetBool("win"));
  return in;
}

// The first match wins and poses are not combined: a unit that attacks while moving only lunges.
glm::mat4 ProceduralMotion(const MotionInput& in) {
  const float t = static_cast<float>(in.time);
  glm::mat4 m(1);
  if (in.state == "death") {
    // Topples backwards over the first part of the state and stays down.
    const float f = std::clamp(in.stateTime * 2.5f, 0.0f, 1.0f);
    // Fast at first, then slowing. The fall ends at state time 0.4; at 0.2, f is 0.5 and eased is
    // 0.75.
    const float eased = 1 - (1 - f) * (1 - f);
    m = glm::translate(m, vec3(0, -0.25f * eased, 0));
    return glm::rotate(m, -0.5f * kPi * eased, vec3(1, 0, 0));
  }
  // Two full turns a second.
  if (in.state == "spin") return glm::rotate(m, t * 4 * kPi, vec3(0, 1, 0));
  if (in.state == "attack") {
    // Forward and back once per play of the state.
    const float lunge = std::sin(kPi * std::clamp(Fraction(in.stateTime), 0.0f, 1.0f));
    // Translating before rotating in glm means the model tilts about its own origin and is then
    // shifted along untilted axes.
    m = glm::translate(m, vec3(0, 0, 0.35f * lunge));
    return glm::rotate(m, 0.25f * lunge, vec3(1, 0, 0));
  }
  if (in.winning) return glm::translate(m, vec3(0, 0.45f * std::abs(std::sin(t * 2.5f * kPi)), 0));
  if (in.moving) {
    // The sine runs at 2 cycles a second; its absolute value lifts the model 4 times a second,
    // while the sideways tilt swings once per cycle.
    const float step = t * 4 * kPi;
    m = glm::translate(m, vec3(0, 0.08f * std::abs(std::sin(step)), 0));
    return glm::rotate(m, 0.06f * std::sin(step), vec3(0, 0, 1));
  }
  return m;
}

}  // namespace engine
