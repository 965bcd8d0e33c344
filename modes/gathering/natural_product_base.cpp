#include "modes/gathering/natural_product_base.h"

#include "modes/gathering/trigger_zone.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/core/field_codecs.h"
#include "platform/core/guard.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"

#include <algorithm>

namespace game {

void NaturalProduct_Base::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("id", id).Required();
  s.Field("icon", icon);
  s.Field("rigidbody", rigidbody);
  s.Field("collider", collider);
  s.Field("speed", speed);
  s.Field("jump_force", jump_force);
  s.Field("visualPrefabOnBack", visualPrefabOnBack);
  s.Field("target", target);  // public, so a placed product can be given somewhere to jump to
  s.Method("GotoPlayer", &NaturalProduct_Base::GotoPlayer);
  s.Method("GotoTriggerZone", &NaturalProduct_Base::GotoTriggerZone);
  s.Method("Jump_Coroutine", &NaturalProduct_Base::Jump_Coroutine);
}

void NaturalProduct_Base::OnCreate() {
  start_speed = speed;
  if (visualPrefabOnBack) visualPrefabOnBack->mark = id;
}

void NaturalProduct_Base::GotoPlayer() { engine::Log::Error("Goto Player - no player"); }

void NaturalProduct_Base::GotoTriggerZone(TriggerZone& triggerZone) {
  engine::Transform& point = *triggerZone.point_for_product;  // a zone without one stops here, before any change
  target.Reset(&point);
  engine::Ref<TriggerZone> zone(triggerZone);
  engine::Ref<NaturalProduct_Base> self(this);
  end_action = [zone, self] {
    if (zone && self) zone->AddProduct(*self);
  };
  StartFlight(start_speed);
}

void NaturalProduct_Base::StartFlight(float flightSpeed) {
  const engine::vec3 from = GetTransform().Position();
  const engine::vec3 to = target->Position();  // a missing target stops here, before any change
  start_point = from;
  speed = flightSpeed;
  timer = 0;
  // A speed of 0 or less would never arrive; such a flight ends on the next frame instead.
  max_time = speed > 0 ? glm::distance(from, to) / speed : 0;
  targetPosition_ = to;
  can_fly = true;
  if (rigidbody) rigidbody->isKinematic = true;
  if (collider) collider->isTrigger = true;
}

void NaturalProduct_Base::OnUpdate() {
  if (!can_fly) {
    timer = 0;
    return;
  }
  timer += engine::Time::DeltaTime();
  if (target) targetPosition_ = target->Position();
  if (timer < max_time) {
    const float t = std::clamp(timer / max_time, 0.0f, 1.0f);
    GetTransform().SetPosition(start_point + (targetPosition_ - start_point) * t);
    return;
  }
  EndFlight();
}

// The flight is over before the end action runs, so a failing action cannot make the product
// arrive again next frame.
void NaturalProduct_Base::EndFlight() {
  std::function<void()> action = std::move(end_action);
  end_action = nullptr;
  can_fly = false;
  if (action) engine::Guarded(this, "end action", action);
  Owner().SetActive(false);
}

engine::Task NaturalProduct_Base::Jump_Coroutine() {
  if (!target) co_return;
  if (!rigidbody)
    co_return engine::Log::Error("Product '{}' cannot jump: its rigidbody is empty; give the product a Rigidbody",
                                 Owner().Path());
  can_fly = false;
  rigidbody->isKinematic = false;
  if (collider) collider->isTrigger = false;
  // Along the world's +X, added to wherever it is: every jump tips the product a little more.
  rigidbody->SetCenterOfMass(rigidbody->CenterOfMass() + engine::vec3{0.5f, 0, 0});
  // The layer first: a body that changes layer is rebuilt, which drops forces not yet applied.
  MoveToLayer("product_floor");
  rigidbody->AddForce({0, rigidbody->mass * jump_force, 0}, engine::ForceMode::Force);
  co_await engine::Wait(kJumpSettleSeconds);
  MoveToLayer("product");
  if (!target) co_return;  // gone while the product settled: it stays where it lies
  StartFlight(engine::Random::Range(kJumpSpeedMin * start_speed, kJumpSpeedMax * start_speed));
}

void NaturalProduct_Base::MoveToLayer(std::string_view layerName) {
  const int layer = Owner().GetWorld().Layers().NameToLayer(layerName);
  if (layer < 0)
    return engine::Log::Error("Product '{}': the project has no layer named '{}'; add it to project.json",
                              Owner().Path(), layerName);
  Owner().SetLayer(layer);
}

}  // namespace game
