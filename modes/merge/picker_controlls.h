#pragma once

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

#include <optional>

namespace game {

class Pickable;
class PlaceSlot;

// The merge phase's pointer gestures: press a token to lift it, drag it over the grid with a
// marker telling what a drop would do, release to move, merge or send it back.
class PickerControlls final : public engine::Component {
  ENGINE_COMPONENT(PickerControlls, Component)

 public:
  static constexpr float kRayLength = 100;
  static constexpr float kLiftTarget = 5;
  static constexpr float kLiftSpeed = 15;  // per second of game time

  engine::LayerMask UnitsMask;
  engine::LayerMask PlacesMask;
  float h = 0;  // lift of the held token above the point under the pointer
  engine::Ref<Pickable> CurrentPickable;
  engine::Ref<PlaceSlot> CurrentSlot;
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::SceneObject> CanPlace;
  engine::Ref<engine::SceneObject> CanMerge;
  engine::Ref<engine::SceneObject> CantPlace;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;

 private:
  std::optional<engine::RaycastHit> CastPointer(engine::LayerMask mask) const;
  void Drag();
  void Drop();
  // Switches the markers so only `shown` (if any) is on, placed at `at`.
  void ShowMarker(engine::SceneObject* shown, engine::vec3 at);
  bool FreeOrOwn(const PlaceSlot& slot) const;
};

}  // namespace game
