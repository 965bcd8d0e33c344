#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/loop/task.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "util/marker.h"

#include <functional>
#include <string>

namespace game {

class TriggerZone;

// A product (wood, coins, ...) as a scene object, usually a template. Two products are the same
// product exactly when their ids are equal, compared case-sensitively; which template an id
// comes from does not matter.
//
// A product can also fly: in a straight line from where it is to `target`, at `speed`, following
// the target if it moves. When the flight's time is up the end action runs once and the object
// hides itself (which also hands a pooled copy back to its pool). The jump task pops it up with
// physics first and then sends it off at a slightly random speed.
class NaturalProduct_Base : public engine::Component {
  ENGINE_COMPONENT(NaturalProduct_Base, Component)

 public:
  // Designer settings.
  std::string id;                    // the product id, e.g. "wood"
  engine::Ref<engine::Sprite> icon;  // shown for the product in widgets
  // Physics of a product that jumps; a product that only flies may leave both empty.
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Collider> collider;
  float speed = 1;        // flight speed, world units per second [Limits: > 0; 0 or less arrives at once]
  float jump_force = 10;  // upward force per kilogram for one physics step of the jump
  engine::Ref<Marker> visualPrefabOnBack;  // a visual standing for the product; marked with its id
  engine::Ref<engine::Transform> target;   // where it flies to; read every frame while flying

  // Run time.
  bool can_fly = false;
  engine::vec3 start_point{0, 0, 0};
  float max_time = 0;  // seconds the current flight lasts
  float timer = 0;     // seconds flown
  float start_speed = 1;  // the designer's speed, recorded on creation
  std::function<void()> end_action;

  const std::string& ID() const { return id; }

  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  void OnUpdate() override;

  // Products do not fly to a player in this game: the call is reported and changes nothing.
  void GotoPlayer();
  void SetEndAction(std::function<void()> action) { end_action = std::move(action); }
  // Flies to the zone's delivery point from wherever it is now; on arrival the zone counts it.
  // A flight under way, and its end action, are dropped.
  void GotoTriggerZone(TriggerZone& triggerZone);
  // Pops the product up and, a second later, sends it to `target`. Nothing without a target.
  engine::Task Jump_Coroutine();

 private:
  static constexpr float kJumpSettleSeconds = 1;
  static constexpr float kJumpSpeedMin = 0.7f;  // times start_speed
  static constexpr float kJumpSpeedMax = 1.2f;

  void StartFlight(float flightSpeed);
  void EndFlight();
  void MoveToLayer(std::string_view layerName);

  engine::vec3 targetPosition_{0, 0, 0};  // where the target was last seen, should it go
};

// Coins are told apart by their class, not by their id.
class Product_Coin final : public NaturalProduct_Base {
  ENGINE_COMPONENT(Product_Coin, NaturalProduct_Base)
};

}  // namespace game
