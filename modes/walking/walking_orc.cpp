#include "modes/walking/walking_orc.h"

#include "modes/walking/game_contoller.h"
#include "platform/app/log.h"
#include "platform/core/field_codecs.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/render/trail_renderer.h"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace game {
namespace {

constexpr float kAttackSeconds = 1;
constexpr float kDeathSeconds = 1.3f;
// Below this squared length the input points nowhere, so the facing is kept.
constexpr float kNoDirection = 1e-10f;

}  // namespace

void WalkingOrc::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("walkspeed", walkspeed);
  s.Field("gamecam", gamecam);
  s.Field("camPosition", camPosition);
  s.Field("characters", characters);
  s.Field("currentChar", currentChar);
  s.Method("setCharacter", &WalkingOrc::setCharacter);
  s.Method("activateTrails", &WalkingOrc::activateTrails);
}

void WalkingOrc::OnStart() { setCharacter(0); }

void WalkingOrc::setCharacter(int i) {
  if (characters.empty())
    throw std::out_of_range("characters is empty; list the character models under the root");
  const int last = static_cast<int>(characters.size()) - 1;
  currentChar += i;
  if (currentChar > last) currentChar = 0;
  else if (currentChar < 0) currentChar = last;
  for (size_t k = 0; k < characters.size(); ++k)
    if (characters[k]) characters[k]->SetActive(static_cast<int>(k) == currentChar);
  // Only the model just activated is active, so the first controller found is its own.
  animator.Reset(Owner().GetComponentInChildren<engine::AnimationController>());
}

engine::Rigidbody* WalkingOrc::Body() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  // Said once, not every physics step; the character then turns without walking.
  if (!body && !reportedNoBody_) {
    reportedNoBody_ = true;
    engine::Log::Error("WalkingOrc '{}': there is no Rigidbody on its object; give the root one", Owner().Name());
  }
  return body;
}

void WalkingOrc::OnPhysicsStep() {
  if (!animator || dead) return;
  horizontal = engine::Input::Axis("Horizontal");
  vertical = engine::Input::Axis("Vertical");
  // Both axes negated: the scene's camera looks along -z, so this reads right on screen.
  engine::vec3 d(-horizontal, 0, -vertical);
  if (glm::dot(d, d) > 1) d = glm::normalize(d);
  // The squared length, so half input walks at a quarter of the speed.
  const float c = isAttacking ? 0 : glm::dot(d, d);
  engine::Transform& t = GetTransform();
  if (glm::dot(d, d) >= kNoDirection && !isAttacking)
    t.SetRotation(engine::RotateTowards(t.Rotation(), engine::LookRotation(d, engine::kUp),
                                        rotationDegreePerSecond * engine::Time::PhysicsStep()));
  // The vertical part is the body's own, so gravity keeps acting.
  if (engine::Rigidbody* body = Body())
    body->SetVelocity(t.Forward() * (c * walkspeed) + engine::vec3(0, body->Velocity().y, 0));
  animator->SetFloat("Speed", c);
}

void WalkingOrc::OnUpdate() {
  if (dead) return;
  if (gamecam) {
    const engine::vec3 p = GetTransform().Position();
    gamecam->GetTransform().SetPosition({p.x, p.y + camPosition.x, p.z - camPosition.y});
  }
  if (engine::Input::ButtonWentDown("Fire1") || (engine::Input::ButtonWentDown("Jump") && !isAttacking)) {
    isAttacking = true;
    if (animator) animator->SetTrigger("Attack");
    // Each press starts its own timer; the first one to run out ends the attack.
    StartTask(stopAttack(kAttackSeconds));
    activateTrails(true);
  }
  if (animator) animator->SetBool("isAttacking", isAttacking);
  if (engine::Input::KeyWentDown("m")) StartTask(selfdestruct());
}

engine::Task WalkingOrc::stopAttack(float lenght) {
  co_await engine::Wait(lenght);
  isAttacking = false;
  activateTrails(false);
}

engine::Task WalkingOrc::selfdestruct() {
  if (animator) animator->SetTrigger("isDead");
  if (engine::Rigidbody* body = Body()) body->SetVelocity({0, 0, 0});
  dead = true;
  co_await engine::Wait(kDeathSeconds);
  engine::SceneObject* holder = engine::World::Current().FindWithTag("GameController");
  gameContoller* controller = holder ? holder->GetComponent<gameContoller>() : nullptr;
  if (!controller)
    throw engine::MissingReference(
        "MissingReference: no active object tagged GameController with a gameContoller; the scene cannot reset");
  controller->resetLevel();
}

void WalkingOrc::activateTrails(bool state) {
  for (engine::TrailRenderer* trail : Owner().GetComponentsInChildren<engine::TrailRenderer>()) trail->SetEnabled(state);
}

}  // namespace game
